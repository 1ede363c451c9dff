// The drive calculation as a function of the drive and its options: it
// reads and writes no global (model, message list, flags, settings, tables
// of the program), so two drives can be calculated one after the other, or
// a drive be tried, without either seeing the other. CalculateDrive
// (model/drive_calculation.h) is the program's calculation on top of it.
#pragma once

#include <string>
#include <vector>

#include "model/calculation_options.h"
#include "model/drive_model.h"

namespace kv5 {

struct DriveCalculation {
  // The drive with every result recomputed from its inputs, and with the
  // defaults the calculation applies (bf1, d2, s, FB, h2, the odd pin
  // count of a rack). After a fatal input the results not reached keep the
  // values the drive came with; when a result would overflow, the drive is
  // returned as it came.
  DriveModel model;
  // The message list of this calculation, in the order the messages were
  // found: at most 12 distinct texts.
  std::vector<std::string> messages;
  // A fatal input ("Fatal  : " message) stopped the calculation: the
  // program's calcFailed.
  bool failed = false;
  // A tolerance look-up met a size it does not define: the program's
  // abortFlag.
  bool aborted = false;
};

// Recomputes the results of `drive` from its inputs. Besides the zero tooth
// numbers, pitch and roller diameter this rejects tooth numbers below 2,
// negative or non-finite lengths, a factor KA that is not positive, and
// every load value that the calculation divides by when it is 0, negative
// or not finite: P always (efficiency), n1 unless it is derived (loadMode
// 2), T1 when it is an input (loadMode 1 and 2). Inputs so large that a
// result overflows give "Fatal  : Ergebnis nicht darstellbar !" as the only
// message, failed set, and the drive as it came.
DriveCalculation CalculateDriveModel(const DriveModel& drive, const CalculationOptions& options);

}  // namespace kv5
