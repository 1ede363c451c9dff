// Welding of STL wall ends: points of the drawing closer than a small
// distance become one point of the file, so that walls meeting in the
// drawing share their edges exactly in single precision. Parts of one
// contour computed in different ways (a tooth flank and the arc after it)
// meet only within rounding, and a point just across a rounding boundary
// of single precision would otherwise give two vertices a nanometre apart.
//
// Walls come in chains: a wall that begins exactly where the one before
// ended continues its chain and shares that point as it is. Only where a
// chain breaks can ends miss each other, so only the points of the breaks
// (the end of the chain before, the start of the new one) are kept, and
// every wall end is compared with them: a chain may close on its own
// start or on a break point of any earlier chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/real.h"

namespace kv5 {

class StlWeld {
 public:
  explicit StlWeld(Real distance);

  // The start of a wall: the end of the wall before when it begins there;
  // otherwise a break point kept before within the distance (in both
  // coordinates), or the point itself, which is then kept.
  void Start(Real& x, Real& y);
  // The end of a wall: a break point kept before within the distance, or
  // the point itself. Points beyond the range of the grid (no drawing
  // gets there) are left as they are.
  void End(Real& x, Real& y);

  // The wall just welded is too short to be written: the chain goes on
  // from its start, so that the wall after it meets the one before.
  void DropWall() {
    weldedX_ = startX_;
    weldedY_ = startY_;
  }

  size_t PointCount() const { return count_; }

 private:
  struct Slot {
    std::int64_t i = 0, j = 0;  // grid cell
    Real x = 0, y = 0;
    bool used = false;
  };
  // The slot of a point within the distance in cell (i, j), or nullptr.
  const Slot* Find(std::int64_t i, std::int64_t j, Real x, Real y) const;
  void Insert(std::int64_t i, std::int64_t j, Real x, Real y);
  void Grow();
  size_t Home(std::int64_t i, std::int64_t j) const;

  Real distance_;
  Real cell_;                // grid spacing, many times the distance
  std::vector<Slot> slots_;  // open addressing, linear probing
  size_t count_ = 0;
  // The kept point within the distance, or nullptr; `cell` gets the cell.
  const Slot* Near(Real x, Real y, std::int64_t& i, std::int64_t& j, bool& inGrid) const;
  void Keep(Real x, Real y);
  void WeldStart(Real& x, Real& y);

  // The end of the last wall as given and as it was written.
  bool haveEnd_ = false;
  Real endX_ = 0, endY_ = 0, weldedX_ = 0, weldedY_ = 0;
  Real startX_ = 0, startY_ = 0;  // the start of the last wall as welded
};

}  // namespace kv5
