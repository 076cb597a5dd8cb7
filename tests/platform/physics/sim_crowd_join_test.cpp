// Many objects joining the simulation at once make the same pairs as the same objects joining a
// few at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "platform/physics/sim_test_helpers.h"

using namespace platform;
using namespace platform::sim;
using namespace platform::sim::testing;

namespace {

using Event = std::tuple<ContactPhase, bool, int, int>;  // phase, trigger, lower tag, higher tag

constexpr int kTags = 400;

struct Crowd {
  SimWorld world;
  std::array<int, kTags> tags{};
  int next = 0;
  void* tag() { return &tags[static_cast<size_t>(next++)]; }
  int tagOf(const void* p) const { return static_cast<int>(static_cast<const int*>(p) - tags.data()); }

  // `batch` > 0 brings the waiting objects in after every `batch` new ones, as a query does.
  explicit Crowd(int batch) {
    world.setLayersCollide(1, 2, false);
    addGround(world, tag());
    world.create(ObjectKind::Trigger, Pose{Vec3(20, 1, 0), Quat::identity()}, nullptr)
        ->setParts({boxPart(Vec3(4, 2, 4), tag())});
    // Already in the world and awake: its pair with the ground must go on.
    addBody(world, ObjectKind::Dynamic, Vec3(-20, 0.5f, 0), boxPart(Vec3::one(), tag()));
    for (int i = 0; i < 3; ++i) world.step();
    int made = 0;
    auto joined = [&] {
      if (batch > 0 && ++made % batch == 0) world.raycast(Vec3(0, 50, 0), Vec3(0, -1, 0), 1.0f, ~0u, true);
    };
    for (int i = 0; i < 60; ++i) {
      Vec3 at(static_cast<float>(i % 10) * 2.0f - 10.0f, 0.5f, static_cast<float>(i / 10) * 2.0f - 6.0f);
      // Every other box has one sunk 5 cm into its top; every third of those, on a layer that
      // does not meet the box's, cannot touch it.
      const bool apart = i % 6 == 0;
      addBody(world, ObjectKind::Dynamic, at, boxPart(Vec3::one(), tag(), apart ? 1 : 0))->setLayer(apart ? 1 : 0);
      joined();
      if (i % 2 == 0) {
        addBody(world, ObjectKind::Dynamic, at + Vec3(0, 0.95f, 0), boxPart(Vec3::one(), tag(), apart ? 2 : 0))
            ->setLayer(apart ? 2 : 0);
        joined();
      }
    }
    for (int i = 0; i < 16; ++i) {
      Vec3 at(19.0f + static_cast<float>(i % 4) * 0.7f - 1.0f, 1.0f, static_cast<float>(i / 4) * 0.7f - 1.0f);
      addBody(world, ObjectKind::Dynamic, at, spherePart(0.2f, tag()));
      joined();
    }
    // Far apart in the air: no pairs at all.
    for (int i = 0; i < 20; ++i) {
      addBody(world, ObjectKind::Dynamic, Vec3(static_cast<float>(i) * 3.0f - 30.0f, 30.0f, 20.0f), boxPart(Vec3::one(), tag()));
      joined();
    }
    world.create(ObjectKind::Kinematic, Pose{Vec3(-20, 0.5f, 3), Quat::identity()}, nullptr)
        ->setParts({boxPart(Vec3::one(), tag())});
  }

  std::vector<Event> stepEvents() {
    world.step();
    std::vector<Event> out;
    for (const SimContactEvent& e : world.events()) {
      int a = tagOf(e.colliderA), b = tagOf(e.colliderB);
      out.emplace_back(e.phase, e.trigger, std::min(a, b), std::max(a, b));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

long count(const std::vector<Event>& events, ContactPhase phase, bool trigger) {
  return std::count_if(events.begin(), events.end(),
                       [&](const Event& e) { return std::get<0>(e) == phase && std::get<1>(e) == trigger; });
}

TEST(SimCrowdJoin, ACrowdJoiningAtOnceMakesThePairsOfOneJoiningAFewAtATime) {
  Crowd atOnce(0), fewAtATime(8);
  std::vector<Event> first = atOnce.stepEvents();
  EXPECT_EQ(first, fewAtATime.stepEvents());
  // 60 boxes on the ground, 20 of the 30 sunk boxes in theirs, 16 balls in the trigger.
  EXPECT_EQ(count(first, ContactPhase::Enter, false), 80);
  EXPECT_EQ(count(first, ContactPhase::Enter, true), 16);
  EXPECT_EQ(count(first, ContactPhase::Stay, false), 81) << "the resting body's touch goes on";
  EXPECT_EQ(count(first, ContactPhase::Exit, false), 0);
  std::vector<Event> second = atOnce.stepEvents();
  EXPECT_EQ(second, fewAtATime.stepEvents());
  EXPECT_EQ(count(second, ContactPhase::Enter, false), 0);
  EXPECT_EQ(count(second, ContactPhase::Stay, false), 81);
}

}  // namespace
