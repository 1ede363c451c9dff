#include "dialogs/load_dialog.h"

#include "base/identity.h"
#include "base/number_format.h"
#include "base/numeric.h"
#include "dialogs/load_relation.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/extended_rating.h"
#include "model/material_table.h"
#include "model/messages.h"
#include "text/units.h"

namespace kv5 {

namespace {

// Typed numbers: "," counts as decimal point, anything else unreadable as 0.
Real Typed(const std::string& text) {
  return ParseNumber(text);
}

}  // namespace

std::string LoadDialog::Caption() {
  return std::string(programName) + " Last";
}

void LoadDialog::FillFromModel() {
  const DriveModel& m = model;
  fields_.power = FormatAuto(m.P);
  fields_.speed = FormatAuto(m.n[1]);
  fields_.torque = FormatAuto(m.T[1]);
  fields_.applicationFactor = FormatAuto(m.KA);
  fields_.derived = m.loadMode >= kTorque && m.loadMode <= kSpeed ? m.loadMode : kTorque;
  fields_.pinMaterial = m.pinMaterial;
  fields_.plateMaterial = m.plateMaterial;
  fields_.wheel1Material = m.wheel1Material;
  fields_.shaftMaterial = m.shaftMaterial;
  fields_.pinFit = m.pinFit;
  fields_.minSafetyYield = FormatAuto(m.minSafetyYield);
  fields_.minSafetyFracture = FormatAuto(m.minSafetyFracture);
  UpdateDerived();
}

void LoadDialog::ApplyToModel() const {
  DriveModel& m = model;
  m.P = Typed(fields_.power);
  m.n[1] = Typed(fields_.speed);
  m.T[1] = Typed(fields_.torque);
  m.KA = Typed(fields_.applicationFactor);
  m.loadMode = fields_.derived;
  m.pinMaterial = fields_.pinMaterial;
  m.plateMaterial = fields_.plateMaterial;
  m.wheel1Material = fields_.wheel1Material;
  m.shaftMaterial = fields_.shaftMaterial;
  m.pinFit = fields_.pinFit;
  m.minSafetyYield = Typed(fields_.minSafetyYield);
  m.minSafetyFracture = Typed(fields_.minSafetyFracture);
}

std::vector<std::string> LoadDialog::MaterialNames() {
  const MaterialTable* table = ProgramMaterialTable();
  return table != nullptr ? table->Names() : std::vector<std::string>{};
}

std::string LoadDialog::RatingFieldsError() const {
  const MaterialTable* table = ProgramMaterialTable();
  if (table == nullptr) return "Werkstofftabelle " + MaterialTableError() + " !";
  const struct {
    const char* part;
    const std::string& name;
  } materials[] = {{"Bolzen", fields_.pinMaterial},
                   {"Bleche", fields_.plateMaterial},
                   {"Rad 1", fields_.wheel1Material},
                   {"Wellen", fields_.shaftMaterial}};
  for (const auto& material : materials)
    if (!table->Contains(material.name))
      return std::string("Werkstoff ") + material.part + " \"" + material.name +
             "\" ist nicht in der Werkstofftabelle !";
  if (fields_.pinFit != kPinClearanceFit && fields_.pinFit != kPinPressedFit)
    return "Bolzensitz ungültig !";
  const struct {
    const char* what;
    const std::string& text;
  } safeties[] = {{"Mindestsicherheit Fließen", fields_.minSafetyYield},
                  {"Mindestsicherheit Bruch", fields_.minSafetyFracture}};
  for (const auto& safety : safeties) {
    Real value = 0;
    if (!TryParseNumber(safety.text, value) || !IsValidMinSafety(value))
      return std::string(safety.what) + " \"" + safety.text + "\" ungültig (" +
             FormatAuto(kLowestMinSafety) + " bis " + FormatAuto(kHighestMinSafety) + ") !";
  }
  return {};
}

void LoadDialog::SetTorque(const std::string& text) {
  fields_.torque = text;
  UpdateDerived();
}
void LoadDialog::SetPower(const std::string& text) {
  fields_.power = text;
  UpdateDerived();
}
void LoadDialog::SetSpeed(const std::string& text) {
  fields_.speed = text;
  UpdateDerived();
}
void LoadDialog::SetApplicationFactor(const std::string& text) {
  fields_.applicationFactor = text;
}
void LoadDialog::SetDerived(int derived) {
  fields_.derived = derived >= kTorque && derived <= kSpeed ? derived : kTorque;
  UpdateDerived();
}

// Only the derived field is written, so the field being typed into never
// changes under the cursor.
void LoadDialog::UpdateDerived() {
  const Real torque = Typed(fields_.torque);
  const Real power = Typed(fields_.power);
  const Real speed = Typed(fields_.speed);
  const std::optional<Real> value =
      DerivedLoadValue(static_cast<DerivedLoad>(fields_.derived), torque, power, speed);
  if (value) {
    std::string& field = fields_.derived == kTorque  ? fields_.torque
                         : fields_.derived == kPower ? fields_.power
                                                     : fields_.speed;
    field = FormatAuto(*value);
  }
  const Real pitchDiameter = model.d[1];
  if (pitchDiameter > 0) {
    const Real force = Typed(fields_.torque) / pitchDiameter * 2000;
    forceLine_ = "Ft = " + FormatForceAuto(force) + " " + ForceUnit() +
                 "  (d1=" + FormatLengthAuto(pitchDiameter) + " " + LengthUnit() + ")";
  }
}

std::vector<InvalidField> LoadDialog::InvalidFields() const {
  std::vector<NumberField> typed;
  if (TorqueEnabled()) typed.push_back({"Edit_t", "Nenndrehmoment T1", &fields_.torque});
  if (PowerEnabled()) typed.push_back({"Edit_p", "Nennleistung P", &fields_.power});
  if (SpeedEnabled()) typed.push_back({"Edit_n1", "Drehzahl Rad 1", &fields_.speed});
  typed.push_back({"Edit_fb", "Anwendungsfaktor KA", &fields_.applicationFactor});
  return InvalidNumberFields(typed);
}

bool LoadDialog::Ok() {
  if (!FieldsReadyToApply(InvalidFields(), [this] { return RatingFieldsError(); })) return false;
  abortFlag = false;
  ApplyToModel();
  return true;
}

bool LoadDialog::Cancel() {
  abortFlag = true;
  return true;
}

void LoadDialog::Calc() {
  if (!FieldsReadyToApply(InvalidFields(), [this] { return RatingFieldsError(); })) return;
  abortFlag = false;
  ApplyToModel();
  CalculateDrive();
  UpdateDerived();  // the force line follows the new pitch diameter
  if (showStartView) showStartView();
}

void LoadDialog::Help() const {
  if (showHelp) showHelp(kHelpTopic);
}

void LoadDialog::ApplicationFactorHelp() const {
  if (showHelp) showHelp(kApplicationFactorHelpTopic);
}

void LoadDialog::ProposeApplicationFactor() {
  fields_.applicationFactor = "1";
}

}  // namespace kv5
