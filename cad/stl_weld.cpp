#include "cad/stl_weld.h"

#include <cmath>

namespace kv5 {

namespace {

// Cells this many times the weld distance: a point needs to look into a
// neighbouring cell only when it lies within the distance of its cell's
// edge, which few do.
constexpr Real kCellsPerDistance = 64;
constexpr Real kGridRange = 1e12L;  // in cells

std::uint64_t Mix(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  return v ^ (v >> 33);
}

}  // namespace

StlWeld::StlWeld(Real distance)
    : distance_(distance), cell_(distance * kCellsPerDistance), slots_(1 << 12) {}

size_t StlWeld::Home(std::int64_t i, std::int64_t j) const {
  const std::uint64_t h =
      Mix(static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(j));
  return static_cast<size_t>(h) & (slots_.size() - 1);
}

const StlWeld::Slot* StlWeld::Find(std::int64_t i, std::int64_t j, Real x, Real y) const {
  for (size_t k = Home(i, j);; k = (k + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[k];
    if (!slot.used) return nullptr;
    if (slot.i == i && slot.j == j && std::fabs(slot.x - x) <= distance_ &&
        std::fabs(slot.y - y) <= distance_)
      return &slot;
  }
}

void StlWeld::Insert(std::int64_t i, std::int64_t j, Real x, Real y) {
  if (2 * (count_ + 1) > slots_.size()) Grow();
  size_t k = Home(i, j);
  while (slots_[k].used) k = (k + 1) & (slots_.size() - 1);
  slots_[k] = Slot{i, j, x, y, true};
  ++count_;
}

void StlWeld::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  count_ = 0;
  for (const Slot& slot : old)
    if (slot.used) Insert(slot.i, slot.j, slot.x, slot.y);
}

const StlWeld::Slot* StlWeld::Near(Real x, Real y, std::int64_t& i, std::int64_t& j,
                                   bool& inGrid) const {
  // Cells in double precision: far finer than a cell.
  const double cell = static_cast<double>(cell_);
  const double u = std::floor(static_cast<double>(x) / cell),
               v = std::floor(static_cast<double>(y) / cell);
  inGrid = std::fabs(u) < static_cast<double>(kGridRange) &&
           std::fabs(v) < static_cast<double>(kGridRange);
  if (!inGrid) return nullptr;
  i = static_cast<std::int64_t>(u);
  j = static_cast<std::int64_t>(v);
  // The neighbouring cells that a point within the distance may lie in
  // (judged in double precision, with a margin for its rounding).
  const double distance = static_cast<double>(distance_) * 1.001;
  const double fx = static_cast<double>(x) - u * cell, fy = static_cast<double>(y) - v * cell;
  const int di0 = fx <= distance ? -1 : 0, di1 = fx >= cell - distance ? 1 : 0;
  const int dj0 = fy <= distance ? -1 : 0, dj1 = fy >= cell - distance ? 1 : 0;
  for (int di = di0; di <= di1; ++di)
    for (int dj = dj0; dj <= dj1; ++dj)
      if (const Slot* slot = Find(i + di, j + dj, x, y)) return slot;
  return nullptr;
}

void StlWeld::Keep(Real x, Real y) {
  std::int64_t i = 0, j = 0;
  bool inGrid = false;
  if (!Near(x, y, i, j, inGrid) && inGrid) Insert(i, j, x, y);
}

void StlWeld::Start(Real& x, Real& y) {
  WeldStart(x, y);
  startX_ = x;
  startY_ = y;
}

void StlWeld::WeldStart(Real& x, Real& y) {
  if (haveEnd_ && x == endX_ && y == endY_) {
    x = weldedX_;
    y = weldedY_;
    return;
  }
  // A break: the chain before ends here, a new one begins.
  if (haveEnd_) Keep(weldedX_, weldedY_);
  std::int64_t i = 0, j = 0;
  bool inGrid = false;
  if (const Slot* slot = Near(x, y, i, j, inGrid)) {
    x = slot->x;
    y = slot->y;
  } else if (inGrid) {
    Insert(i, j, x, y);
  }
}

void StlWeld::End(Real& x, Real& y) {
  haveEnd_ = true;
  endX_ = x;
  endY_ = y;
  std::int64_t i = 0, j = 0;
  bool inGrid = false;
  if (const Slot* slot = Near(x, y, i, j, inGrid)) {
    x = slot->x;
    y = slot->y;
  }
  weldedX_ = x;
  weldedY_ = y;
}

}  // namespace kv5
