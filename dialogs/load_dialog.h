// The load dialog "Last" without its window: the operating data of wheel 1
// as the person types them (power, torque, speed, application factor), the
// derived one of power, torque and speed kept up to date while typing, the
// field enabling and the tangential force line. The window layer shows the
// fields and calls the handlers; the dialog writes the model only on OK or
// Calc.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/typed_numbers.h"

namespace kv5 {

class LoadDialog {
 public:
  // Which of T, P, n is derived (the model's loadMode).
  enum Derived { kTorque = 0, kPower = 1, kSpeed = 2 };

  struct Fields {
    std::string torque;             // T1, Nm
    std::string power;              // P, kW
    std::string speed;              // n1, 1/min
    std::string applicationFactor;  // KA
    int derived = kTorque;
    // Extended strength rating: materials by name, the fit of the pin and
    // the minimum safeties against yield and against fracture.
    std::string pinMaterial;
    std::string plateMaterial;
    std::string wheel1Material;
    std::string shaftMaterial;
    int pinFit = 0;  // 0 clearance, 1 pressed into the plates
    std::string minSafetyYield;
    std::string minSafetyFracture;
  };

  // Shows the start view of the main window after Calc.
  std::function<void()> showStartView;
  // Shows a help text by its topic number.
  std::function<void(int topic)> showHelp;

  // Help topics of the "Hilfe" button and of the "?" beside KA.
  static constexpr int kHelpTopic = 9020;
  static constexpr int kApplicationFactorHelpTopic = 4120;

  // Window caption: the program's short name + " Last".
  static std::string Caption();

  void FillFromModel();
  void ApplyToModel() const;

  const Fields& fields() const { return fields_; }
  // The force line below the fields ("Ft = ..."); empty until a calculation
  // has given a pitch diameter.
  const std::string& forceLine() const { return forceLine_; }
  bool TorqueEnabled() const { return fields_.derived != kTorque; }
  bool PowerEnabled() const { return fields_.derived != kPower; }
  bool SpeedEnabled() const { return fields_.derived != kSpeed; }

  // Typing into a field, choosing in the radio group.
  void SetTorque(const std::string& text);
  void SetPower(const std::string& text);
  void SetSpeed(const std::string& text);
  void SetApplicationFactor(const std::string& text);
  void SetDerived(int derived);
  void SetPinMaterial(const std::string& name) { fields_.pinMaterial = name; }
  void SetPlateMaterial(const std::string& name) { fields_.plateMaterial = name; }
  void SetWheel1Material(const std::string& name) { fields_.wheel1Material = name; }
  void SetShaftMaterial(const std::string& name) { fields_.shaftMaterial = name; }
  void SetPinFit(int fit) { fields_.pinFit = fit; }
  void SetMinSafetyYield(const std::string& text) { fields_.minSafetyYield = text; }
  void SetMinSafetyFracture(const std::string& text) { fields_.minSafetyFracture = text; }

  // The materials offered (the names of the material table; empty when the
  // table is missing or damaged).
  static std::vector<std::string> MaterialNames();
  // Empty when the rating fields can be taken, else the German text that
  // says which value is refused and why.
  std::string RatingFieldsError() const;

  // The typed fields (T, P, n where typed, KA) whose text is not a number.
  std::vector<InvalidField> InvalidFields() const;

  // Buttons. Ok returns whether the dialog closes: not while a field is not
  // a number (named on the status line, nothing written) or a rating value
  // is refused (shown as an error box); Cancel always. Calc with such a
  // field calculates nothing.
  bool Ok();
  bool Cancel();
  void Calc();
  void Help() const;
  void ApplicationFactorHelp() const;
  void ProposeApplicationFactor();  // "<": KA 1

 private:
  void UpdateDerived();

  Fields fields_;
  std::string forceLine_;
};

}  // namespace kv5
