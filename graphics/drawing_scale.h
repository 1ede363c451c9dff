// Drawing scales of ISO 5455: the views of the production sheets are drawn
// at the largest recommended scale that lets them fit their field.
#pragma once

#include <span>
#include <string>

#include "base/real.h"

namespace kv5 {

// The largest of 10:1, 5:1, 2:1, 1:1, 1:2, 1:5, 1:10, 1:20, 1:50 (as
// paper length per true length) at which `size` fits into `field`; the
// smallest, 1:50, when none does; 1 for a size that is no length (0,
// negative, not finite) or a field that is none.
Real IsoDrawingScale(Real size, Real field);

// The recommended scales, largest first.
std::span<const Real> IsoScales();

// "1:2", "1:1", "5:1".
std::string ScaleText(Real scale);

}  // namespace kv5
