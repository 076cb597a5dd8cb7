// A pool of inactive scene objects, made up front from one template or several in turn, so that
// a run hands objects out and takes them back instead of making and destroying them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace DefaultNamespace::Utils {

// T is a component type (each pooled object is a component on a scene object of its own) or
// platform::SceneObject itself.
template <class T>
class ObjectPool {
 public:
  std::string poolName;
  bool autoExpand = true;

  // One template. A missing template gives a pool that hands out nothing (logged).
  ObjectPool(T* templ, int initialSize, std::string poolName_, bool autoExpand_)
      : poolName(std::move(poolName_)), autoExpand(autoExpand_), _template(templ) {
    if (!templ) {
      platform::log::error("ObjectPool: no template given; the pool stays empty");
      return;
    }
    makeHolder(*templ);
    for (int i = 0; i < initialSize; ++i) addIdle(makeCopy(*templ));
  }
  ObjectPool(T& templ, int initialSize, std::string poolName_, bool autoExpand_)
      : ObjectPool(&templ, initialSize, std::move(poolName_), autoExpand_) {}

  // Several templates, copied in turn in list order (the i-th copy from template i mod count).
  // An empty list, or one holding a missing template, gives a pool that hands out nothing (logged).
  template <std::ranges::input_range R>
    requires std::is_convertible_v<std::ranges::range_value_t<R>, platform::Ref<T>>
  ObjectPool(const R& templates, int initialSize, std::string poolName_, bool autoExpand_)
      : poolName(std::move(poolName_)), autoExpand(autoExpand_) {
    for (const auto& t : templates) _templates.push_back(platform::Ref<T>(t));
    if (_templates.empty()) {
      platform::log::error("ObjectPool: an empty template list; the pool stays empty");
      return;
    }
    for (const auto& t : _templates) {
      if (!t) {
        platform::log::error("ObjectPool: a missing template in the list; the pool stays empty");
        _templates.clear();
        return;
      }
    }
    makeHolder(*_templates.front());
    for (int i = 0; i < initialSize; ++i) addIdle(makeCopy(*_templates[static_cast<std::size_t>(i) % _templates.size()]));
    _isMultiTemplate = true;
  }

  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ObjectPool(ObjectPool&&) = default;
  ObjectPool& operator=(ObjectPool&&) = default;

  // The oldest idle object (still inactive), else a new inactive copy when growing is allowed,
  // else nullptr. Idle objects destroyed meanwhile are skipped.
  T* Get() {
    while (!_objects.empty()) {
      Idle idle = std::move(_objects.front());
      _objects.pop_front();
      idleLives_.erase(idle.life.get());
      if (T* live = idle.ref.get()) return live;
    }
    if (!autoExpand || !holder_) return nullptr;
    T* templ = _isMultiTemplate ? randomTemplate() : _template.get();
    if (!templ) {
      platform::log::error("ObjectPool: the template is gone; nothing to copy");
      return nullptr;
    }
    return makeCopy(*templ);  // joins the idle objects when it is returned
  }

  // Deactivates obj and queues it behind the idle objects. A second return of an idle object,
  // or the return of a destroyed one, is ignored. (A raw pointer is only safe up to the end of
  // the frame in which its object was destroyed; a handle is safe at any time.)
  void ReturnToPool(const platform::Ref<T>& obj) { ReturnToPool(obj.get()); }
  void ReturnToPool(T* obj) {
    if (!obj || !obj->alive()) return;
    if (idleLives_.count(obj->lifetime().get())) return;
    sceneObjectOf(*obj).setActive(false);
    addIdle(obj);
  }

  // Whether obj is one of the idle objects.
  bool Contains(const T* obj) const { return obj && obj->alive() && idleLives_.count(obj->lifetime().get()) != 0; }

  // Forgets the idle objects; they stay in the scene, inactive, under the holder.
  void Clear() {
    _objects.clear();
    idleLives_.clear();
  }

  // The number of idle objects (not of objects made).
  std::int32_t Count() const { return static_cast<std::int32_t>(_objects.size()); }

  // The holder object under which every copy is made (empty for a pool without templates).
  platform::SceneObject* holder() const { return holder_.get(); }

 private:
  struct Idle {
    platform::Ref<T> ref;
    std::shared_ptr<platform::Lifetime> life;  // keeps the key of idleLives_ unique while queued
  };

  static platform::SceneObject& sceneObjectOf(T& t) {
    if constexpr (std::is_same_v<T, platform::SceneObject>) return t;
    else return t.object();
  }

  void makeHolder(T& firstTemplate) {
    platform::SceneObject& source = sceneObjectOf(firstTemplate);
    world_ = &source.world();
    std::string name = poolName.empty() ? "ObjectPool " + source.name : poolName;
    holder_ = &world_->createObject(std::move(name));
  }

  // A copy under the holder with the template's world pose, deactivated.
  T* makeCopy(T& templ) {
    if (!holder_) return nullptr;
    T* copy = &world_->instantiate(templ, &holder_->transform(), /*keepWorld=*/true);
    sceneObjectOf(*copy).setActive(false);
    return copy;
  }

  T* randomTemplate() {
    int count = static_cast<int>(_templates.size());
    return _templates[static_cast<std::size_t>(world_->random().range(0, count))].get();
  }

  void addIdle(T* obj) {
    if (!obj) return;
    idleLives_.insert(obj->lifetime().get());
    _objects.push_back({platform::Ref<T>(obj), obj->lifetime()});
  }

  platform::Ref<T> _template;
  std::vector<platform::Ref<T>> _templates;
  bool _isMultiTemplate = false;
  std::deque<Idle> _objects;
  platform::Ref<platform::SceneObject> holder_;  // its transform is the parent of every copy
  platform::World* world_ = nullptr;
  std::unordered_set<const platform::Lifetime*> idleLives_;
};

}  // namespace DefaultNamespace::Utils
