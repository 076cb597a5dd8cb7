// A world for the effects' tests: platform components registered, test data as assets, and
// frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/register_components.h"

namespace platform::testing {

class FxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPlatformComponents();
    world.setAssetsRoot(GAME_TEST_DATA_DIR);
  }
  void frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) world.runFrame(dt);
  }
  template <class T>
  T& make(const std::string& name) {
    return world.createObject(name).addComponent<T>();
  }
  World world;
};

}  // namespace platform::testing
