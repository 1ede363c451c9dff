// One run of the drive calculation: the drive it computes, the options it
// was given and what it found (messages, a fatal input, a failed tolerance
// look-up). The stages of the calculation work on this record only, never
// on the program's model, message list, flags or settings, so that two
// drives can be calculated side by side.
#pragma once

#include <string>
#include <utility>

#include "base/real.h"
#include "model/calculation_options.h"
#include "model/drive_model.h"
#include "model/iso_fits.h"
#include "model/message_list.h"

namespace kv5 {

struct CalculationRun {
  CalculationRun(DriveModel& drive, const CalculationOptions& options)
      : m(drive), options(options) {}

  DriveModel& m;
  const CalculationOptions& options;
  MessageList messages;
  bool failed = false;   // a fatal input stopped the run (the program's calcFailed)
  bool aborted = false;  // a tolerance look-up failed (the program's abortFlag)

  void Add(std::string text) { messages.Add(std::move(text)); }
  // A fatal input: "Fatal  : " + text, and the run has failed.
  void Stop(const std::string& text);
  // base^exponent; a negative base uses its magnitude and adds label +
  // " (pow)" unless warnings are hidden or the label is empty.
  Real Power(const std::string& label, Real base, Real exponent);
  // ISO 286 deviations in mm; an error text of the look-up is added and
  // marks the run aborted.
  IsoLimits IsoLimitsMm(const std::string& classText, Real nominalSize);
  // Fixed-point text without leading blanks, and the compact format, with
  // the decimals setting of the options.
  std::string Fixed(int decimals, Real x) const;
  std::string Auto(Real x) const;
};

}  // namespace kv5
