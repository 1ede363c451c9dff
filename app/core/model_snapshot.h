// The drive as a dialog found it: inputs, results, the calculation's
// outcome and its message list. A dialog whose Calc wrote the model puts
// it back on Cancel, so that Cancel leaves everything as it was.
#pragma once

#include "model/drive_model.h"
#include "model/messages.h"

namespace kv5 {

class ModelSnapshot {
 public:
  ModelSnapshot();  // takes the current state
  void Restore() const;

 private:
  DriveModel model_;
  bool calcFailed_ = false;
  SavedMessages messages_;
};

}  // namespace kv5
