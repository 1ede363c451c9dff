#include "model/input_checks.h"

#include <cmath>

#include "model/calculation_run.h"

namespace kv5 {

namespace {

// The fault of a value that is not a finite number, or empty.
std::string NonFiniteFault(Real value) {
  if (!std::isfinite(value)) return " ungültig !";
  return {};
}

bool Fail(CalculationRun& run, const std::string& name, const std::string& fault) {
  run.Stop(name + fault);
  return false;
}

}  // namespace

bool CheckToothNumber(CalculationRun& run, const std::string& name, int z) {
  if (z == 0) return Fail(run, name, " = 0 !");
  if (z < 2) return Fail(run, name, " < 2 !");
  return true;
}

bool CheckPositive(CalculationRun& run, const std::string& name, Real value) {
  const std::string fault = NonFiniteFault(value);
  if (!fault.empty()) return Fail(run, name, fault);
  if (value == 0) return Fail(run, name, " = 0 !");
  if (value < 0) return Fail(run, name, " < 0 !");
  return true;
}

bool CheckNotNegative(CalculationRun& run, const std::string& name, Real value) {
  const std::string fault = NonFiniteFault(value);
  if (!fault.empty()) return Fail(run, name, fault);
  if (value < 0) return Fail(run, name, " < 0 !");
  return true;
}

}  // namespace kv5
