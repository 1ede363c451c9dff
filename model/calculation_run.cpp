#include "model/calculation_run.h"

#include "base/number_format.h"
#include "model/message_math.h"
#include "model/messages.h"

namespace kv5 {

void CalculationRun::Stop(const std::string& text) {
  Add(kFatalTag + text);
  failed = true;
}

Real CalculationRun::Power(const std::string& label, Real base, Real exponent) {
  if (base < 0 && !options.hideWarnings && !label.empty()) Add(label + " (pow)");
  return PowerOf(base, exponent);
}

IsoLimits CalculationRun::IsoLimitsMm(const std::string& classText, Real nominalSize) {
  const IsoDeviation deviation = IsoDeviations(classText, nominalSize);
  if (!deviation.errorText.empty()) {
    Add(deviation.errorText);
    aborted = true;
  }
  return IsoLimits{deviation.lower / 1000, deviation.upper / 1000};
}

std::string CalculationRun::Fixed(int decimals, Real x) const {
  return FormatFixedWithSetting(options.decimalsSetting, 0, decimals, x);
}

std::string CalculationRun::Auto(Real x) const {
  return FormatAutoWithSetting(options.decimalsSetting, x);
}

}  // namespace kv5
