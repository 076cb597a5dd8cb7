/*
 * Registers the shared test components by type name and Listener's methods by handler name, so
 * that scene data can refer to them as text; a static flag turns repeated calls into no-ops.
 */
#include "world_test_components.h"

#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"

namespace platform::testing {

void registerServiceTestComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::global().add<Ticker>("Ticker");
  ComponentRegistry::global().add<Listener>("Listener");
  ComponentRegistry::global().add<Announcer>("Announcer");
  HandlerRegistry::global().add<Listener>("Ping", &Listener::Ping);
  HandlerRegistry::global().add<Listener>("Seen", &Listener::Seen);
  HandlerRegistry::global().add<Listener>("SetValue", &Listener::SetValue);
}

}  // namespace platform::testing
