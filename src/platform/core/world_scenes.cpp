// Scene loading and writing: unloading the old scene, reading the new one from a file or text,
// the switch asked for during a frame, and writing the scene back.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

void World::unloadScene() {
  // Objects made while the scene goes (by its onDestroy hooks) belong to it and go too.
  destroyRoots(Roots::NotKept);
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->onSceneUnloaded();
}

bool World::performSceneLoad(const std::string& label, const std::string* text) {
  loading_ = true;
  unloadScene();
  std::optional<std::string> fromFile;
  if (!text) {
    fromFile = files::readText(label);
    if (!fromFile) {
      log::error("cannot read scene file " + label);
      loading_ = false;
      lastLoadSucceeded_ = false;
      return false;
    }
    text = &*fromFile;
  }
  std::vector<SceneObject*> roots;
  SceneReader reader(*this, label);
  bool ok = reader.read(*text, SceneReader::Mode::Scene, {}, roots);
  loading_ = false;
  lastLoadSucceeded_ = ok;
  return ok;
}

bool World::requestLoad(std::string name, std::string path, const std::string* text) {
  if (inFrame_ || loading_) {
    pending_ = PendingLoad{std::move(name), std::move(path), text ? std::optional<std::string>(*text) : std::nullopt};
    return true;
  }
  sceneName_ = std::move(name);
  bool ok = performSceneLoad(path, text);
  // A load asked for while this one ran comes right after it.
  while (pending_) {
    PendingLoad next = std::move(*pending_);
    pending_.reset();
    sceneName_ = next.name;
    ok = performSceneLoad(next.path, next.text ? &*next.text : nullptr);
  }
  return ok;
}

bool World::loadScene(std::string_view name) {
  std::string n(name);
  return requestLoad(n, paths::join(assetsRoot_, "scenes/" + n + ".json"), nullptr);
}

bool World::loadSceneFile(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  return requestLoad(name, path, nullptr);
}

bool World::loadSceneText(std::string_view json, const std::string& label) {
  std::string text(json);
  return requestLoad(label, label, &text);
}

std::string World::sceneToJson() const { return writeSceneJson(*this, rootObjects()); }

bool World::writeScene(const std::string& path) const { return files::writeAtomic(path, sceneToJson()); }

}  // namespace platform
