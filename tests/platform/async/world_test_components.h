// Components and helpers the service tests share.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/async/routine_service.h"
#include "platform/async/tween_service.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace platform::testing {

// Counts frames in a routine it owns.
class Ticker : public ComponentOf<Ticker> {
 public:
  int steps = 0;
  RoutineHandle routine;
  Routine tick() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  void begin() { routine = world().service<RoutineService>().start(*this, tick()); }
};

// Listens by name (scene data) and by code.
class Listener : public ComponentOf<Listener> {
 public:
  int pings = 0;
  std::vector<std::string> seen;
  Vec2 lastValue;
  int values = 0;
  void Ping() { ++pings; }
  void Seen(Component* c) { seen.push_back(c ? c->object().name : "none"); }
  void SetValue(Vec2 v) {
    lastValue = v;
    ++values;
  }
};

// Owns events that scene data binds.
class Announcer : public ComponentOf<Announcer> {
 public:
  Event<> onDone;
  Event<Component*> onActivation;
  void declareFields(FieldVisitor& v) override {
    v.field("onDone", onDone);
    v.field("onActivation", onActivation);
  }
};

void registerServiceTestComponents();

}  // namespace platform::testing
