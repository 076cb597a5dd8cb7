/*
 * Checks the path of a fracture warning from the code that raises it to the place where it is
 * written. The sink is one setting for the whole process: the first test swaps in its own
 * function, then sets null to bring back the platform sink. The second test leaves the sink alone
 * and drives the triangulator into a failing walk, so it needs that default in place to see the
 * message in the platform log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/fracture_log.h"
#include "platform/core/log.h"

namespace {
// The sink is a plain function pointer and cannot carry state, so messages land in this file-level
// vector. Capture stores a copy of the text, since a string_view does not own it.
std::vector<std::string> gCaptured;
void Capture(std::string_view m) { gCaptured.emplace_back(m); }
}  // namespace

TEST(FractureLog, SinkReceivesWarningsAndNullRestoresTheDefault) {
  gCaptured.clear();
  FractureLog::SetWarningSink(&Capture);
  FractureLog::Warning("hello");
  EXPECT_EQ(gCaptured, std::vector<std::string>{"hello"});
  FractureLog::SetWarningSink(nullptr);
  EXPECT_EQ(FractureLog::GetWarningSink(), &FractureLog::PlatformSink);
}

TEST(FractureLog, TheWalkWarningReachesThePlatformLog) {
  // The capture has to exist before Triangulate runs, as the warnings are raised during that call.
  platform::LogCapture capture;
  // Collinear points: the constraint 0 -> 2 runs through point 1, and the walk along it fails.
  std::vector<MeshVertex> p = {MeshVertex(platform::Vec3(0, 0, 0)), MeshVertex(platform::Vec3(1, 0, 0)),
                               MeshVertex(platform::Vec3(2, 0, 0)), MeshVertex(platform::Vec3(1, 1, 0)),
                               MeshVertex(platform::Vec3(1, -1, 0)), MeshVertex(platform::Vec3(1, 0, 0)),
                               MeshVertex(platform::Vec3(0.5f, 0.5f, 0)), MeshVertex(platform::Vec3(1.5f, -0.5f, 0))};
  // Points 1 and 5 share the position (1, 0, 0), so 1 -> 5 has no length, and 0 -> 2, 3 -> 4 and 6
  // -> 7 all pass through that spot.
  std::vector<EdgeConstraint> c = {EdgeConstraint(0, 2), EdgeConstraint(3, 4), EdgeConstraint(1, 5), EdgeConstraint(6, 7),
                                   EdgeConstraint(2, 0), EdgeConstraint(4, 3), EdgeConstraint(0, 3), EdgeConstraint(3, 2)};
  ConstrainedTriangulator t(p, c, {0, 0, 1});
  t.Triangulate();
  // The constraint 4 -> 1 runs through point 0.
  std::vector<MeshVertex> q;
  for (platform::Vec3 v : {platform::Vec3(1, 1, 0), platform::Vec3(0, 2, 0), platform::Vec3(3, 3, 0), platform::Vec3(0, 3, 0),
                           platform::Vec3(2, 0, 0), platform::Vec3(0, 1, 0), platform::Vec3(1, 2, 0)})
    q.emplace_back(v);
  std::vector<EdgeConstraint> d = {EdgeConstraint(4, 1), EdgeConstraint(4, 4), EdgeConstraint(6, 2), EdgeConstraint(6, 6),
                                   EdgeConstraint(0, 5)};
  ConstrainedTriangulator u(q, d, {0, 0, 1});
  u.Triangulate();
  // One capture spans both triangulations, so a warning from either is enough.
  EXPECT_GE(capture.count(platform::log::Level::Warning, "Failed to find final triangle, exiting early."), 1u);
}
