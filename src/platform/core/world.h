// The world: scene objects, templates, services, time, the random source and the frame loop.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/definition.h"
#include "platform/core/frame_time.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world_service.h"

namespace platform {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that is running a frame or was made last; for code without a world at hand
  // (records drawing random values). nullptr when there is none.
  static World* current();

  // ---- objects ----
  // A new active object at the origin. Under a template object it becomes part of that template.
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // A scene object (with its descendants) or a component; carried out at the end of the frame
  // (at once when no frame is running). Handles read empty from then on.
  void destroy(Object& target);
  // Destroys after `delaySeconds` of scaled time.
  void destroy(Object& target, float delaySeconds);
  void destroyImmediate(Object& target);
  // The object's root survives scene loads.
  void keepAcrossLoads(SceneObject& object);
  // The first active scene object with this name / tag, or nullptr.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Components on active objects.
  template <class T>
  T* findComponent() const;
  template <class T>
  std::vector<T*> findComponents() const;
  // Every live scene object (templates excluded), in creation order.
  std::vector<SceneObject*> objects() const;
  std::vector<SceneObject*> rootObjects() const;

  // ---- templates and copies ----
  // A new template root kept outside any scene; add children with createObject(name, &root.transform()).
  SceneObject& createTemplate(std::string name);
  // The template of this name: made in code or read from assets/templates/<name>.json on first
  // use. nullptr (with a logged error) when there is none.
  SceneObject* templateNamed(std::string_view name);
  // True when the template of this name is made or read already (nothing is read here).
  bool hasTemplate(std::string_view name) const;
  // The name of a template root, or "" for any other object.
  std::string templateNameOf(const SceneObject& object) const;
  // Deep copy of `original` (a template or a live object) and its descendants, every component
  // copied with its private state; references that point inside the copied tree are remapped to
  // the copies, others kept. The copy keeps the original's local pose under `parent`; with
  // keepWorld the original's world pose becomes the copy's world pose.
  SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr, bool keepWorld = false);
  SceneObject& instantiate(const SceneObject& original, Vec3 position, const Quat& rotation,
                           Transform* parent = nullptr);
  // Copies the component's object; returns the copy's matching component.
  template <class T>
  T& instantiate(const T& component, Transform* parent = nullptr, bool keepWorld = false);

  // ---- scenes ----
  // Reads <assets>/scenes/<name>.json. During a frame the switch happens at the end of the frame.
  // Objects marked to survive stay; the rest are destroyed. False when the file is missing or bad
  // (the old scene is still unloaded, as a switch was asked for).
  bool loadScene(std::string_view name);
  bool loadSceneFile(const std::string& path);
  // Loads scene data given as text; `label` names it in errors.
  bool loadSceneText(std::string_view json, const std::string& label);
  const std::string& sceneName() const { return sceneName_; }
  // Whether the last scene load (also one made at the end of a frame) read its file whole.
  bool lastLoadSucceeded() const { return lastLoadSucceeded_; }
  // The current scene (survivors included) as scene data / to a file.
  std::string sceneToJson() const;
  bool writeScene(const std::string& path) const;

  // ---- frame ----
  // Starts pending components, runs physics steps as the scaled time allows, every onUpdate,
  // the service phases, deferred destruction and a pending scene switch.
  void runFrame(float deltaTime);
  bool inFrame() const { return inFrame_; }
  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  Random& random() { return random_; }
  // The cosmetic effects' own stream (particles, floating texts, feedback scatter), seeded from
  // random()'s seed whenever that one is seeded: effects never shift the game's draws, and a
  // fixed seed still repeats them.
  Random& effectsRandom();

  // The one S of this world, made on first use.
  template <class S>
  S& service();
  // The S of this world if one was made, else nullptr.
  template <class S>
  S* findService() const;

  // Calls onCheckSettings on every component of every scene object, active or not (while editing).
  void validateAll();

  bool isEditor() const { return editor_; }
  bool isPlaying() const { return playing_; }
  void setEditor(bool editor) { editor_ = editor; }
  void setPlaying(bool playing) { playing_ = playing; }

  // The folder holding scenes/, templates/ and definitions/.
  const std::string& assetsRoot() const { return assetsRoot_; }
  void setAssetsRoot(std::string root);
  DefinitionRegistry& definitions() { return *definitions_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class SceneReader;

  using CopyMap = std::unordered_map<const Object*, Object*>;
  SceneObject& copyTree(const SceneObject& original, Transform* parent, CopyMap& map,
                        std::vector<SceneObject*>& made);
  struct Placement {
    bool keepWorld = false;               // the original's world pose
    std::optional<Vec3> position;         // else this world pose
    Quat rotation;
  };
  SceneObject& instantiateMapped(const SceneObject& original, Transform* parent, const Placement& placement,
                                 CopyMap& map);

  void attachComponent(SceneObject& object, Component& component);
  void refreshComponent(Component& component);
  void refreshHierarchy(SceneObject& object);
  void activateNew(const std::vector<SceneObject*>& objects);
  void setLive(Component& component, bool live);
  void destroyObjectNow(SceneObject& object);
  void destroyComponentNow(Component& component);
  // Every root object (and template), or every scene root not kept across loads.
  enum class Roots { All, NotKept };
  void destroyRoots(Roots which);
  void unloadScene();
  bool performSceneLoad(const std::string& path, const std::string* text);
  bool requestLoad(std::string name, std::string path, const std::string* text);
  void runStarts();
  void runFixedSteps();
  void runUpdates();
  void runLateUpdates();
  void runPhase(FramePhase phase);
  // Calls every service of the phase in order; a service may make another one meanwhile.
  template <class F>
  void forEachService(FramePhase phase, F&& call);
  void addToLists(Component& component);
  void processDestroyQueue();
  void processTimedDestroys();
  void compact();
  void freeDeadObjects();
  template <class F>
  void guarded(Component& component, const char* hook, F&& call);

  std::vector<std::unique_ptr<SceneObject>> objects_;  // nulls until compacted
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::unordered_map<std::string, SceneObject*> templateByName_;
  // Destroyed objects whose memory is still kept: freed from the end of their frame on, at most
  // kDeadObjectsFreedPerFrame a frame (all of them when the world ends).
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  static constexpr size_t kDeadObjectsFreedPerFrame = 1000;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::pair<double, Ref<Object>>> timedDestroys_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> lateList_;  // only components whose type declares onLateUpdate
  bool listsHaveHoles_ = false;
  bool objectsHaveHoles_ = false;
  bool componentsToErase_ = false;
  int buildDepth_ = 0;  // > 0 while copies or scene data are being built: no lifecycle calls yet

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services_;  // in the order made
  std::array<std::vector<WorldService*>, kFramePhaseCount> phaseServices_;

  FrameTime time_;
  double timeExact_ = 0.0;
  double fixedTimeExact_ = 0.0;
  Random random_;
  Random effectsRandom_;
  uint32_t effectsSeedCount_ = 0;  // random_.seedCount() effectsRandom_ was last seeded for
  bool inFrame_ = false;
  bool editor_ = false;
  bool playing_ = true;
  double unscaledTimeExact_ = 0.0;
  std::string sceneName_;
  struct PendingLoad {
    std::string name;
    std::string path;
    std::optional<std::string> text;
  };
  std::optional<PendingLoad> pending_;
  bool loading_ = false;
  bool lastLoadSucceeded_ = true;
  std::string assetsRoot_;
  std::unique_ptr<DefinitionRegistry> definitions_;
};

// The current world's random source (a fixed-seed fallback when there is no world).
Random& globalRandom();

// ---- templates ----

template <class T>
T* World::findComponent() const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_)
      if (T* c = o->getComponent<T>()) return c;
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents() const {
  std::vector<T*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_)
      for (T* c : o->getComponents<T>()) out.push_back(c);
  return out;
}

template <class T>
T& World::instantiate(const T& component, Transform* parent, bool keepWorld) {
  CopyMap map;
  instantiateMapped(component.object(), parent, Placement{keepWorld, std::nullopt, {}}, map);
  return *static_cast<T*>(map.at(&component));
}

template <class S>
S& World::service() {
  const std::type_index key(typeid(S));
  for (auto& [type, s] : services_)
    if (type == key) return static_cast<S&>(*s);
  std::unique_ptr<S> made;
  if constexpr (std::is_constructible_v<S, World&>) made = std::make_unique<S>(*this);
  else made = std::make_unique<S>();
  S& ref = *made;
  services_.emplace_back(key, std::move(made));
  for (int p = 0; p < kFramePhaseCount; ++p) {
    if (!ref.phases().has(static_cast<FramePhase>(p))) continue;
    // After every service of the same or an earlier order.
    auto& list = phaseServices_[static_cast<size_t>(p)];
    auto at = std::find_if(list.begin(), list.end(), [&](const WorldService* s) { return s->order() > ref.order(); });
    list.insert(at, &ref);
  }
  return ref;
}

template <class S>
S* World::findService() const {
  const std::type_index key(typeid(S));
  for (auto& [type, s] : services_)
    if (type == key) return static_cast<S*>(s.get());
  return nullptr;
}

}  // namespace platform
