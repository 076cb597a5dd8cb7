// Contacts and triggers on real simulated worlds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/sim_test_helpers.h"

using namespace platform;
using namespace platform::sim;
using namespace platform::sim::testing;

TEST(SimContacts, KinematicBeamGivesASleepingBoxStayEveryTouchingStepAndOneEnterAndExit) {
  SimWorld w;
  int ground = 0, box = 0, beam = 0;
  addGround(w, &ground);
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 0.5f, 0), boxPart(Vec3::one(), &box));
  // Lets the box settle on the ground first, so that its own contact is at rest before the beam
  // arrives.
  for (int i = 0; i < 20; ++i) w.step();
  b->sleep();
  // A thin beam sweeps along x through the box and out the other side.
  SimObject* k = addBody(w, ObjectKind::Kinematic, Vec3(-3, 0.5f, 0), boxPart(Vec3(1, 0.2f, 0.2f), &beam));
  int enters = 0, exits = 0, stays = 0, enterStep = -1, exitStep = -1;
  for (int i = 0; i <= 60; ++i) {
    // Goes from x -3 to 3 by 0.1 per step. At a height of 0.5 and 0.2 thick, the beam passes clear
    // of the ground.
    k->setPose(Pose{Vec3(-3 + i * 0.1f, 0.5f, 0), Quat::identity()});
    w.step();
    if (countEvents(w, ContactPhase::Enter, &box, &beam)) enterStep = i;
    if (countEvents(w, ContactPhase::Exit, &box, &beam)) exitStep = i;
    enters += countEvents(w, ContactPhase::Enter, &box, &beam);
    exits += countEvents(w, ContactPhase::Exit, &box, &beam);
    int stay = countEvents(w, ContactPhase::Stay, &box, &beam);
    EXPECT_LE(stay, 1);
    // Stay has to come in the step of the enter and be gone in the step of the exit, with no gap
    // between.
    EXPECT_EQ(stay == 1, enterStep >= 0 && exitStep < 0) << "stay every touching step, the first included";
    stays += stay;
    b->sleep();  // as a resting object that is kept asleep
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(stays, 5);
  // The enter step counts and the exit step does not: entering at step 21 and leaving at 40 makes
  // 19 stays.
  EXPECT_EQ(stays, exitStep - enterStep);
  // Beam and box overlap while the beam centre is within 1 of the box centre: 19 or 21 steps.
  EXPECT_NEAR(stays, 20, 1);
  EXPECT_NEAR(b->pose().position.x, 0.0f, 1e-4f) << "a kinematic body does not shove a sleeping one";
}

TEST(SimContacts, AMovingDynamicBodyWakesASleepingOne) {
  SimWorld w;
  int ground = 0, box = 0, ball = 0;
  addGround(w, &ground);
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 0.5f, 0), boxPart(Vec3::one(), &box));
  for (int i = 0; i < 10; ++i) w.step();
  b->sleep();
  SimObject* s = addBody(w, ObjectKind::Dynamic, Vec3(-3, 0.5f, 0), spherePart(0.4f, &ball));
  // The ball's surface is 2.1 units from the box, so at 10 units per second it arrives after about
  // 11 of the 30 steps.
  s->setVelocity(Vec3(10, 0, 0));
  for (int i = 0; i < 30; ++i) w.step();
  // Nothing wakes the box explicitly, so it can only have moved because the impact woke it.
  EXPECT_GT(b->pose().position.x, 0.1f);
}

TEST(SimContacts, StayIsReportedEveryStepFromTheFirstAndEnterWaitsForARealTouch) {
  SimWorld w;
  int ground = 0, ball = 0;
  addGround(w, &ground);
  BodySettings s;
  s.angularDrag = 0.05f;
  addBody(w, ObjectKind::Dynamic, Vec3(0, 1.0f, 0), spherePart(0.5f, &ball), s);
  int firstEnter = -1, stays = 0;
  for (int i = 0; i < 60; ++i) {
    w.step();
    if (countEvents(w, ContactPhase::Enter, &ground, &ball)) {
      EXPECT_EQ(firstEnter, -1);
      firstEnter = i;
    }
    // Checked after firstEnter is set, so the stay of the very step that reports the enter is
    // included.
    if (firstEnter >= 0) stays += countEvents(w, ContactPhase::Stay, &ground, &ball);
  }
  // It takes about 0.32 s to fall the 0.5 units: enter must not come while it is still high.
  EXPECT_GE(firstEnter, 12);
  // An enter at step 15, for example, must be matched by 45 stays, for the steps 15 to 59.
  EXPECT_EQ(stays, 60 - firstEnter);
}

TEST(SimContacts, EventsCarryPointsAndTheImpulseOfTheStep) {
  SimWorld w;
  int ground = 0, box = 0;
  addGround(w, &ground);
  addBody(w, ObjectKind::Dynamic, Vec3(0, 0.6f, 0), boxPart(Vec3::one(), &box));
  const SimContactEvent* enter = nullptr;
  // The loop ends as soon as an enter is found. The pointer refers to an entry in the world's list
  // of events, which the next step replaces, so no step may run while it is in use.
  for (int i = 0; i < 30 && !enter; ++i) {
    w.step();
    for (const SimContactEvent& e : w.events()) {
      if (e.phase == ContactPhase::Enter) enter = &e;
    }
  }
  ASSERT_NE(enter, nullptr);
  ASSERT_FALSE(enter->points.empty());
  for (const SimContactPoint& p : enter->points) EXPECT_NEAR(p.position.y, 0.0f, 0.05f);
  // The ground is the older object: the impulse on it points down, into it.
  EXPECT_EQ(enter->colliderA, &ground);
  EXPECT_LT(enter->impulseOnA.y, 0.0f);
  EXPECT_GT(enter->relativeVelocity.y, 0.0f);  // ground minus falling box
}

TEST(SimContacts, CollisionForceGrowsWithImpactSpeed) {
  float previous = 0.0f;
  for (float height : {0.5f, 2.0f, 8.0f}) {
    SimWorld w;
    int ground = 0, ball = 0;
    addGround(w, &ground);
    addBody(w, ObjectKind::Dynamic, Vec3(0, 0.5f + height, 0), spherePart(0.5f, &ball));
    // A negative value means no touch yet, which a magnitude can never be, so the loop steps until
    // the first enter. The drop from 8 units takes about 64 steps, well within the limit.
    float force = -1.0f;
    for (int i = 0; i < 200 && force < 0; ++i) {
      w.step();
      for (const SimContactEvent& e : w.events()) {
        // Dividing the step's impulse by the length of the step gives the average force during
        // that step.
        if (e.phase == ContactPhase::Enter) force = e.impulseOnA.magnitude() / w.fixedStep();
      }
    }
    EXPECT_GT(force, previous) << "dropped from " << height;
    previous = force;
  }
}

TEST(SimContacts, TriggerSphereEnteringABoxReportsOnceEachWayAndNoPush) {
  SimWorld w;
  int box = 0, sphere = 0;
  BodySettings s;
  s.useGravity = false;
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 5, 0), boxPart(Vec3::one(), &box), s);
  SimObject* t = w.create(ObjectKind::Trigger, Pose{Vec3(-3, 5, 0), Quat::identity()}, nullptr);
  t->setParts({spherePart(0.5f, &sphere)});
  int enters = 0, exits = 0, stays = 0;
  for (int i = 0; i <= 60; ++i) {
    // Setting the pose moves the trigger 0.1 per step through the box and out at the far side, so
    // one enter and one exit are due.
    t->setPose(Pose{Vec3(-3 + i * 0.1f, 5, 0), Quat::identity()});
    w.step();
    // The box has no other neighbour, so every event must come from the trigger and be marked as
    // such.
    for (const SimContactEvent& e : w.events()) EXPECT_TRUE(e.trigger);
    enters += countEvents(w, ContactPhase::Enter, &box, &sphere);
    stays += countEvents(w, ContactPhase::Stay, &box, &sphere);
    exits += countEvents(w, ContactPhase::Exit, &box, &sphere);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(stays, 5);
  EXPECT_EQ(b->pose().position, Vec3(0, 5, 0)) << "a trigger does not push";
}

TEST(SimContacts, LayerMatrixKeepsPairsApart) {
  SimWorld w;
  int ground = 0, box = 0;
  SimObject* g = addGround(w, &ground);
  g->setLayer(3);
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 1, 0), boxPart(Vec3::one(), &box));
  b->setLayer(5);
  // Switches off only the pair of layers 3 and 5, the ground's and the box's, before the first
  // step could bring them into contact.
  w.setLayersCollide(3, 5, false);
  for (int i = 0; i < 50; ++i) w.step();
  // In 1 s of free fall the box gets to about y -4. Had the ground held it, it would rest at 0.5.
  EXPECT_LT(b->pose().position.y, -1.0f);
  EXPECT_TRUE(w.events().empty());
}

TEST(SimContacts, KinematicBodiesReportNoSolidContactsWithStaticOrKinematicThingsButTriggersSeeThem) {
  SimWorld w;
  int wall = 0, beam = 0, other = 0, zone = 0;
  SimObject* s = w.create(ObjectKind::Static, Pose{}, nullptr);
  s->setParts({boxPart(Vec3::one(), &wall)});
  // Both kinematic boxes reach half a unit into the wall and meet each other at x = 0, so solid
  // pairs would be reported if such pairs counted.
  addBody(w, ObjectKind::Kinematic, Vec3(0.5f, 0, 0), boxPart(Vec3::one(), &beam));
  addBody(w, ObjectKind::Kinematic, Vec3(-0.5f, 0, 0), boxPart(Vec3::one(), &other));
  SimObject* t = w.create(ObjectKind::Trigger, Pose{Vec3(0, 0.5f, 0), Quat::identity()}, nullptr);
  t->setParts({spherePart(0.5f, &zone)});
  w.step();
  EXPECT_EQ(countEvents(w, ContactPhase::Enter, &wall, &beam), 0);
  EXPECT_EQ(countEvents(w, ContactPhase::Enter, &other, &beam), 0);
  // The trigger's sphere reaches the wall and the beam alike, yet only the moving body is
  // reported.
  EXPECT_EQ(countEvents(w, ContactPhase::Enter, &zone, &beam), 1);
  EXPECT_EQ(countEvents(w, ContactPhase::Enter, &zone, &wall), 0) << "a free trigger and a static collider never pair";
}

TEST(SimContacts, DestroyedPartyEndsItsPairsSilently) {
  SimWorld w;
  int ground = 0, box = 0;
  addGround(w, &ground);
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 0.5f, 0), boxPart(Vec3::one(), &box));
  for (int i = 0; i < 5; ++i) w.step();
  // Makes sure that a touch is in progress, as otherwise the silence after the destroy would prove
  // nothing.
  EXPECT_EQ(countEvents(w, ContactPhase::Stay, &ground, &box), 1);
  // The world owns the body, so b must not be used after this call.
  w.destroy(b);
  w.step();
  // Neither an exit nor a last stay is reported, so code that tracks touches cannot count on an
  // exit when one party is destroyed.
  EXPECT_TRUE(w.events().empty());
}

TEST(SimContacts, RescalingShapesKeepsTheTouchGoing) {
  SimWorld w;
  int ground = 0, ball = 0;
  // A slab that is a body held asleep, so the growing kinematic ball touches without shoving it.
  BodySettings still;
  still.useGravity = false;
  SimObject* slab = addBody(w, ObjectKind::Dynamic, Vec3(0, -0.5f, 0), boxPart(Vec3(100, 1, 100), &ground), still);
  slab->sleep();
  // The ball reaches down to y -0.1 and the slab's top is at 0, so they touch from the first step.
  SimObject* b = addBody(w, ObjectKind::Kinematic, Vec3(0, 0.4f, 0), spherePart(0.5f, &ball));
  w.step();
  EXPECT_EQ(countEvents(w, ContactPhase::Enter, &ground, &ball), 1);
  for (int i = 1; i <= 10; ++i) {
    ShapePart p = spherePart(0.5f, &ball);
    p.scale = Vec3::one() * (1.0f + 0.1f * i);
    // The whole list of parts is replaced in each step while the tag stays the same. The pair has
    // to carry on through that, with one stay per step and no break, as the radius grows from 0.5
    // to 1.
    b->setParts({p});
    w.step();
    EXPECT_EQ(countEvents(w, ContactPhase::Stay, &ground, &ball), 1) << i;
  }
  ShapePart tiny = spherePart(0.5f, &ball);
  // At a fifth of its size the ball's radius is 0.1 and its lowest point is at 0.3, clear of the
  // slab, so the touch ends by shrinking alone.
  tiny.scale = Vec3::one() * 0.2f;
  b->setParts({tiny});
  w.step();
  EXPECT_EQ(countEvents(w, ContactPhase::Exit, &ground, &ball), 1);
}
