// How many times closed loops of directed segments wind about a point, found through horizontal
// slabs so that a query looks only at the segments that span its height.
//
// The loops of a cut face run clockwise in plane coordinates about the area they enclose (the
// area lies on the right of every segment), so InsideCount is +1 inside such a loop, 0 outside,
// and -1 inside a loop that runs the other way. A point exactly on a segment's line counts on
// neither side of it; a segment is taken to span heights from its lower end up to, but not
// including, its upper end.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/math/vec2.h"

class LoopWinding {
 public:
  // `segments` are (start, end) indices into `points`; both are kept by reference. Pairs with
  // equal ends or ends outside `points` are left out.
  LoopWinding(std::span<const platform::Vec2> points, std::span<const std::pair<int, int>> segments);

  int InsideCount(double x, double y) const;

  // The segments' ends balance at every point (each point starts as many segments as end there),
  // so that they make closed loops and the winding number is defined everywhere.
  static bool LoopsAreClosed(size_t pointCount, std::span<const std::pair<int, int>> segments);
  // The area the loops enclose, counted with winding (a loop running the other way subtracts its
  // own): the shoelace sum over the segments.
  static double EnclosedArea(std::span<const platform::Vec2> points, std::span<const std::pair<int, int>> segments);

 private:
  int SlabOf(double y) const;

  std::span<const platform::Vec2> points_;
  std::vector<std::pair<int, int>> segments_;  // the usable ones
  double yMin_ = 0, yMax_ = 0, slabHeight_ = 1;
  int slabs_ = 0;
  std::vector<int> first_;  // segments of slab s: members_[first_[s] .. first_[s + 1])
  std::vector<int> members_;
};
