#include "model/drive_calculation.h"

#include <utility>
#include <vector>

#include "base/number_format.h"
#include "model/calculate_drive_model.h"
#include "model/drive_model.h"
#include "model/material_table.h"
#include "model/messages.h"

namespace kv5 {

namespace {

// Notes for the message list of the next calculation (an unknown material
// name met while reading a project), said once.
std::vector<std::string>& PendingNotes() {
  static std::vector<std::string> notes;
  return notes;
}

}  // namespace

CalculationOptions TrialCalculationOptions() {
  CalculationOptions options;
  options.hideWarnings = hideWarnings;
  options.decimalsSetting = decimalsSetting;
  options.materials = ProgramMaterialTable();
  if (options.materials == nullptr) options.materialTableError = MaterialTableError();
  return options;
}

void NoteForNextCalculation(const std::string& message) {
  PendingNotes().push_back(message);
}

void ClearCalculationNotes() {
  PendingNotes().clear();
}

void CalculateDrive() {
  CalculationOptions options = TrialCalculationOptions();
  // The notes waiting for this calculation are said once.
  options.notes = std::exchange(PendingNotes(), {});
  DriveCalculation result = CalculateDriveModel(model, options);
  model = std::move(result.model);
  ResetMessages();
  for (std::string& text : result.messages) AddMessage(std::move(text));
  calcFailed = result.failed;
  abortFlag = result.aborted;
}

}  // namespace kv5
