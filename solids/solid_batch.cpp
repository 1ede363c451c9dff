#include "solids/solid_batch.h"

#include "app/core/batch_runs.h"
#include "base/number_format.h"
#include "dialogs/message_boxes.h"
#include "model/drive_model.h"
#include "solids/solid_export.h"
#include "solids/solid_model.h"

namespace kv5 {

int SolidOptionKind(const std::string& option) {
  if (option.size() < 4) return 0;
  const char c = option[3];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

int SolidOptionChoice(const std::string& option) {
  const size_t colon = option.find(':');
  return colon == std::string::npos ? 0 : ParseInt(option.substr(colon + 1));
}

std::string SolidFileName(const std::string& projectParameter, int choice, int kind) {
  const size_t slash = projectParameter.find_last_of("\\/");
  const size_t dot = projectParameter.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? projectParameter.substr(0, dot) : projectParameter;
  return stem + "-3d" + std::to_string(choice) + "." + SolidFileExtension(kind);
}

bool WriteSolidOutput(const std::string& fileName, int choice, int kind) {
  if (calcFailed) {
    ShowError("3D-Modell: die Berechnung des Getriebes ist fehlgeschlagen");
    return false;
  }
  try {
    WriteSolidFile(BuildSolidModel(model, choice), kind, fileName);
    return true;
  } catch (const SolidModelError& error) {
    ShowError(std::string("3D-Modell nicht erstellt: ") + error.what());
  } catch (const std::exception& error) {
    ShowError(std::string("3D-Modell nicht erstellt: ") + error.what());
  }
  return false;
}

int RunSolidBatch(const std::string& projectParameter, const std::string& option,
                  const std::string& outputFile) {
  const int kind = SolidOptionKind(option);
  const int choice = SolidOptionChoice(option);
  if (SolidFileExtension(kind).empty() || choice < kSolidDrive || choice > kSolidWheel2) {
    ShowError("3D-Modell: " + option + " ist keine gültige Wahl (/3Dk:j mit k = 7 STEP, 2 IGES, " +
              "6 STL und j = 1 Getriebe, 2 Zahnrad 1, 3 Rad 2)");
    return kExitNoSolid;
  }
  if (!ReadBatchProject(projectParameter)) return kExitUnreadableProject;
  const std::string file =
      outputFile.empty() ? SolidFileName(projectParameter, choice, kind) : outputFile;
  return WriteSolidOutput(file, choice, kind) ? kExitOk : kExitNoSolid;
}

}  // namespace kv5
