#include "app/core/model_snapshot.h"

namespace kv5 {

ModelSnapshot::ModelSnapshot()
    : model_(model), calcFailed_(calcFailed), messages_(SaveMessages()) {}

void ModelSnapshot::Restore() const {
  model = model_;
  calcFailed = calcFailed_;
  RestoreMessages(messages_);
}

}  // namespace kv5
