// Every value of a valid scene file replaced, one at a time, by values of other kinds: loading
// never fails hard, and a bad field value costs at most one logged error.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "test_components.h"

namespace platform::testing {
namespace {
using nlohmann::json;

void forEachLeaf(json& node, const std::string& path, const std::function<void(json&, const std::string&)>& visit) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) forEachLeaf(it.value(), path + "/" + it.key(), visit);
  } else if (node.is_array() && !node.empty()) {
    for (size_t i = 0; i < node.size(); ++i) forEachLeaf(node[i], path + "/" + std::to_string(i), visit);
  } else {
    visit(node, path);
  }
}

TEST(SceneDataFuzz, WrongKindsAnywhereNeverBreakALoad) {
  registerTestComponents();
  auto text = files::readText(dataPath("scenes/allkinds.json"));
  ASSERT_TRUE(text);
  json original = json::parse(*text);
  const std::vector<json> replacements = {nullptr, "text", 1e300, -1, json::array(), json::object(), true,
                                          json::array({1, "x"}), 4294967296.5};
  int mutations = 0;
  json scratch = original;
  std::vector<std::string> paths;
  forEachLeaf(scratch, "", [&](json&, const std::string& path) { paths.push_back(path); });
  for (const std::string& path : paths) {
    for (const json& replacement : replacements) {
      json mutated = original;
      mutated[json::json_pointer(path)] = replacement;
      World world;
      LogCapture log;
      world.loadSceneText(mutated.dump(), "mutated.json");
      world.runFrame(0.02f);
      world.sceneToJson();
      ++mutations;
      if (path.find("/fields/") != std::string::npos) {
        EXPECT_LE(log.count(log::Level::Error), 1u) << path << " = " << replacement.dump();
      }
    }
  }
  EXPECT_GT(mutations, 300);
}

}  // namespace
}  // namespace platform::testing
