/*
 * Holds the one event list behind Recorder and registers the test components and click handlers
 * under the names that look them up.
 */
#include "test_components.h"

namespace platform::testing {

std::vector<std::string>& Recorder::events() {
  // Built on the first call and kept for the whole process.
  static std::vector<std::string> list;
  return list;
}

void registerTestComponents() {
  auto& r = ComponentRegistry::global();
  r.add<Recorder>("Recorder");
  r.add<AllKinds>("AllKinds");
  r.add<NeedsRecorder>("NeedsRecorder");
  r.add<Spawner>("Spawner");
  r.add<Counter>("Counter");
  r.add<Destroyer>("Destroyer");
  r.add<Clicker>("Clicker");
  HandlerRegistry::global().add<Clicker>("Click", &Clicker::Click);
  HandlerRegistry::global().add<Clicker>("SetValue", &Clicker::SetValue);
}

std::string dataPath(const std::string& file) { return std::string(GAME_TEST_DATA_DIR) + "/" + file; }

}  // namespace platform::testing
