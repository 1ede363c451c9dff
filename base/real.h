// The numeric types of the program. Reals of the model and of every
// calculation are 80-bit extended precision; the chain tables keep their
// 64-bit doubles.
#pragma once

namespace kv5 {

using Real = long double;

}  // namespace kv5
