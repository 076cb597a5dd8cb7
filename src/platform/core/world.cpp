// The world's object store and lifecycle: making, finding and destroying objects, the component
// hooks, and the frame loop. Templates and copies are in world_templates.cpp, scene loading in
// world_scenes.cpp.
#include "platform/core/world.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/io/paths.h"

namespace platform {
namespace {
// The world last constructed or last to begin a frame; null once that world is destroyed.
World* gCurrent = nullptr;

// Lists parents before their descendants, which is also the order in which destroyObjectNow runs
// the hooks.
void collectPreOrder(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) collectPreOrder(child->object(), out);
}
}  // namespace

World::World() : assetsRoot_(paths::assetsRoot()), definitions_(std::make_unique<DefinitionRegistry>(*this)) {
  gCurrent = this;
}

World::~World() {
  // Every object goes through onDisable/onDestroy while the services still exist (physics
  // removes its bodies there), then the memory, then the services.
  inFrame_ = true;
  // With inFrame_ set, a hook that calls destroy() only queues its target; the rounds in
  // destroyRoots reach the objects anyway.
  destroyRoots(Roots::All);
  objects_.clear();
  templates_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
  services_.clear();
  // Another world may have become current since, and must stay so.
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

Random& globalRandom() {
  static Random fallback;
  return gCurrent ? gCurrent->random() : fallback;
}

Random& World::effectsRandom() {
  // Seeds again only when the game's generator was seeded since the last call; otherwise the
  // effects' stream runs on.
  if (effectsSeedCount_ != random_.seedCount()) {
    effectsSeedCount_ = random_.seedCount();
    // A mixed seed so the effects' stream is not the game's own sequence.
    uint32_t h = random_.seed() ^ 0x9E3779B9u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    effectsRandom_.setSeed(h ^ (h >> 16));
  }
  return effectsRandom_;
}

void World::setAssetsRoot(std::string root) { assetsRoot_ = std::move(root); }

template <class F>
void World::guarded(Component& component, const char* hook, F&& call) {
  // An exception ends here, so one failing hook does not stop the frame or the other components.
  // Callers set their state flags before the hook, so a failed onCreate or onStart is not tried
  // again.
  try {
    call();
  } catch (const std::exception& e) {
    log::error(std::string(hook) + " of " + component.typeName() + " failed: " + e.what(), &component);
  } catch (...) {
    log::error(std::string(hook) + " of " + component.typeName() + " failed", &component);
  }
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(std::string name, Transform* parent) {
  if (parent && parent->object().destroyed_) {
    log::error("cannot put new object '" + name + "' under destroyed object '" + parent->object().name +
               "'; it is made at the root");
    parent = nullptr;
  }
  const bool partOfTemplate = parent && parent->object().template_;
  auto made = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *made;
  object.template_ = partOfTemplate;
  auto& list = partOfTemplate ? templates_ : objects_;
  // The slot must match the index in the list, as destroyObjectNow uses it to take the object out
  // without a search.
  object.slot_ = list.size();
  list.push_back(std::move(made));
  // Linked directly rather than through setParent: the new object has no components or children to
  // refresh, so taking over the parent's active state is enough.
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->object().activeInHierarchy_;
  }
  return object;
}

void World::keepAcrossLoads(SceneObject& object) {
  object.transform_.root().object().keep_ = true;
}

SceneObject* World::find(std::string_view name) const {
  // Entries can be null between an object's destruction and the next compact(), so walks over the
  // list test for that first.
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::objects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::rootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && !o->transform_.parent_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::attachComponent(SceneObject& object, Component& component) {
  // The owner must be set first, since refreshComponent reads the object's state through it.
  component.owner_ = &object;
  refreshComponent(component);
}

// Brings one component in line with its object: onCreate once, when it is first active, then
// setLive if the wanted state differs from the present one. Templates, and everything while
// buildDepth_ is above 0, are left alone, so a later refresh has to start them.
void World::refreshComponent(Component& c) {
  if (c.destroyed_ || buildDepth_ > 0) return;
  SceneObject& o = *c.owner_;
  if (o.template_) return;
  bool active = o.activeInHierarchy_ && !o.destroyed_;
  if (active && !c.created_) {
    // Set before the hook, so a refresh started from inside onCreate does not call it a second
    // time.
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
    if (c.destroyed_) return;
    // onCreate may have switched the object off, so the state is read again.
    active = o.activeInHierarchy_ && !o.destroyed_;
  }
  const bool wantLive = active && c.enabled_;
  if (wantLive != c.live_) setLive(c, wantLive);
}

void World::setLive(Component& c, bool live) {
  // Changed before the hooks run, so a nested refresh compares against the new state.
  c.live_ = live;
  if (live) {
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // onEnable may have disabled or destroyed the component, which then must not be queued or
    // listed.
    if (!c.live_ || c.destroyed_) return;
    // The first time live, a component waits in startQueue_ and joins the update lists after
    // onStart; later it joins them at once. startQueued_ prevents a second entry when it goes off
    // and on before starting.
    if (!c.started_) {
      if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
      }
    } else {
      addToLists(c);
    }
  } else {
    // Empties the slot instead of erasing it, since a loop over the list may be running and would
    // skip an entry if the rest moved up. compact() closes the gaps.
    auto leave = [this](std::vector<Component*>& list, int& slot) {
      if (slot < 0) return;
      list[static_cast<size_t>(slot)] = nullptr;
      slot = -1;
      listsHaveHoles_ = true;
    };
    leave(updateList_, c.updateSlot_);
    leave(fixedList_, c.fixedSlot_);
    leave(lateList_, c.lateSlot_);
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
}

void World::addToLists(Component& c) {
  auto join = [](std::vector<Component*>& list, int& slot, Component& component) {
    // A slot of 0 or more means already listed; a second entry would run the hook twice.
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&component);
  };
  join(updateList_, c.updateSlot_, c);
  join(fixedList_, c.fixedSlot_, c);
  if (c.declaresLateUpdate()) join(lateList_, c.lateSlot_, c);
}

void World::refreshHierarchy(SceneObject& object) {
  if (object.destroyed_) return;
  Transform* parent = object.transform_.parent_;
  // An object whose own flag is on still reads inactive under an inactive parent, so parents are
  // worked out before children.
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < object.components_.size(); ++i) refreshComponent(*object.components_[i]);
  // A copy, because hooks may change the child list during the walk; the parent check then skips
  // children that were moved away.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &object.transform_) refreshHierarchy(child->object());
}

void World::activateNew(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    // Hooks of an earlier object in the list may have destroyed this one.
    if (o->destroyed_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
}

// ---------------------------------------------------------------- destruction

void World::destroy(Object& target) {
  if (!target.alive()) return;
  // During a frame the target is only queued, so it stays alive until processDestroyQueue; outside
  // a frame it is destroyed before this returns.
  if (!inFrame_) {
    destroyImmediate(target);
    return;
  }
  destroyQueue_.emplace_back(&target);
}

void World::destroy(Object& target, float delaySeconds) {
  // Written this way round so that NaN also counts as no delay.
  if (!(delaySeconds > 0.0f)) {
    destroy(target);
    return;
  }
  // The delay runs on scaled time, so a time scale of 0 holds it back.
  timedDestroys_.emplace_back(timeExact_ + delaySeconds, Ref<Object>(&target));
}

void World::destroyImmediate(Object& target) {
  if (!target.alive()) return;
  if (auto* o = dynamic_cast<SceneObject*>(&target)) destroyObjectNow(*o);
  else if (auto* c = dynamic_cast<Component*>(&target)) destroyComponentNow(*c);
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) setLive(c, false);
  c.destroyed_ = true;
  // A component that was never active got no onCreate, so it gets no onDestroy either.
  if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  c.markDestroyed();
  // It stays in the object's list until compact(), as a loop over that list may be on the stack.
  componentsToErase_ = true;
}

void World::destroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  std::vector<SceneObject*> subtree;
  collectPreOrder(object, subtree);
  // The whole subtree is marked before the first hook, so a refresh caused by a hook cannot bring
  // part of it back to life and find() no longer returns it.
  for (SceneObject* s : subtree) s->destroyed_ = true;
  for (SceneObject* s : subtree)
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component& c = *s->components_[i];
      if (c.live_) setLive(c, false);
    }
  // A second pass, so that onDisable has run throughout the subtree before the first onDestroy.
  for (SceneObject* s : subtree)
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component& c = *s->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
  for (SceneObject* s : subtree) {
    for (auto& c : s->components_) c->markDestroyed();
    s->markDestroyed();
  }
  // Only the top link is cut; links inside the dead subtree stay as they are, and no living parent
  // lists it any more.
  object.transform_.detachFromParent();
  // Memory is kept until the end of the frame: a hook of these components may be on the stack.
  for (SceneObject* s : subtree) {
    auto& list = s->template_ ? templates_ : objects_;
    if (s->slot_ < list.size() && list[s->slot_].get() == s) {
      // Moving the pointer out leaves a null in the list, so the other objects' slots stay valid
      // until compact().
      deadObjects_.push_back(std::move(list[s->slot_]));
      objectsHaveHoles_ = true;
    }
  }
  if (object.template_)
    for (auto it = templateByName_.begin(); it != templateByName_.end();)
      it = it->second == &object ? templateByName_.erase(it) : std::next(it);
}

void World::destroyRoots(Roots which) {
  // Objects made by the hooks of those destroyed (an onDestroy that drops something) go the same
  // way, round after round. Should hooks never stop making objects, the last ones made never go
  // live, so they get no hooks and make nothing more.
  constexpr int kRoundsBeforeRefusing = 64;
  bool refusing = false;
  for (int round = 0;; ++round) {
    // Collected before destroying, because hooks may append to the lists and so invalidate a walk
    // over them.
    std::vector<SceneObject*> roots;
    for (auto* list : {&objects_, &templates_}) {
      if (list == &templates_ && which != Roots::All) continue;
      for (const auto& o : *list)
        if (o && !o->destroyed_ && !o->transform_.parent_ && (which == Roots::All || !o->keep_)) roots.push_back(o.get());
    }
    if (roots.empty()) break;
    if (round == kRoundsBeforeRefusing && !refusing) {
      log::error("objects destroyed kept making new objects; those made from now on are not started");
      refusing = true;
      ++buildDepth_;
    }
    for (SceneObject* r : roots) destroyObjectNow(*r);
  }
  if (refusing) --buildDepth_;
}

void World::processDestroyQueue() {
  // Hooks run here may queue further targets, so the queue is swapped out and the loop goes on
  // until none are left. A target already destroyed along with its parent reads null and is
  // skipped.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue)
      if (Object* o = ref.get()) destroyImmediate(*o);
  }
}

void World::processTimedDestroys() {
  if (timedDestroys_.empty()) return;
  // Due entries are moved out first, since their hooks may add new timed destroys to the list.
  std::vector<Ref<Object>> due;
  auto keep = timedDestroys_.begin();
  for (auto& entry : timedDestroys_) {
    if (entry.first <= timeExact_) due.push_back(entry.second);
    else *keep++ = std::move(entry);
  }
  timedDestroys_.erase(keep, timedDestroys_.end());
  for (auto& ref : due)
    if (Object* o = ref.get()) destroyImmediate(*o);
}

void World::compact() {
  if (listsHaveHoles_) {
    // Closes gaps in order and rewrites the slots: from A, null, B it makes A, B, and B's slot
    // goes from 2 to 1. This must not run inside a loop over these lists.
    auto squeeze = [](std::vector<Component*>& list, int Component::*slot) {
      size_t n = 0;
      for (Component* c : list)
        if (c) {
          c->*slot = static_cast<int>(n);
          list[n++] = c;
        }
      list.resize(n);
    };
    squeeze(updateList_, &Component::updateSlot_);
    squeeze(fixedList_, &Component::fixedSlot_);
    squeeze(lateList_, &Component::lateSlot_);
    listsHaveHoles_ = false;
  }
  if (componentsToErase_) {
    for (auto* list : {&objects_, &templates_})
      for (auto& o : *list) {
        if (!o) continue;
        auto& comps = o->components_;
        auto keep = comps.begin();
        for (auto& c : comps) {
          // Moved aside rather than freed here; runFrame clears deadComponents_ right after
          // compact().
          if (c->destroyed_) deadComponents_.push_back(std::move(c));
          else *keep++ = std::move(c);
        }
        comps.erase(keep, comps.end());
      }
    componentsToErase_ = false;
  }
  if (objectsHaveHoles_) {
    for (auto* list : {&objects_, &templates_}) {
      size_t n = 0;
      for (auto& o : *list)
        if (o) {
          // The slot follows the object to its new index, or a later destroy would not find it
          // there.
          o->slot_ = n;
          (*list)[n++] = std::move(o);
        }
      list->resize(n);
    }
    objectsHaveHoles_ = false;
  }
}

void World::validateAll() {
  // Includes inactive objects but not templates, which live in a list of their own.
  for (SceneObject* o : objects())
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.destroyed_) guarded(c, "onCheckSettings", [&] { c.onCheckSettings(); });
    }
}

// ---------------------------------------------------------------- frame

void World::runStarts() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Component>> queue;
  // Components that go live during an onStart land in the emptied queue and start in the next
  // frame.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    // One switched off while waiting is dropped unstarted; with startQueued_ cleared, it queues
    // again when next enabled.
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    guarded(*c, "onStart", [&] { c->onStart(); });
    if (c->live_ && !c->destroyed_) addToLists(*c);
  }
}

template <class F>
void World::forEachService(FramePhase phase, F&& call) {
  const auto& list = phaseServices_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    WorldService* service = list[i];
    const size_t made = services_.size();
    call(*service);
    // A service made meanwhile may stand before this one now: go on after this one.
    if (services_.size() != made) i = static_cast<size_t>(std::find(list.begin(), list.end(), service) - list.begin());
  }
}

void World::runFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (!(step > 0.0)) return;
  const float frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  // Hooks that read deltaTime during a step get the step length; the frame's own value is put back
  // after the loop.
  time_.deltaTime = time_.fixedDeltaTime;
  // A tiny tolerance so that frames of exactly one step run exactly one step.
  while (fixedTimeExact_ + step <= timeExact_ + 1e-9) {
    // With both clocks at 0, a step of 0.02 and a frame of 0.05, this runs at 0.02 and 0.04; the
    // remaining 0.01 counts towards the next frame.
    fixedTimeExact_ += step;
    time_.fixedTime = static_cast<float>(fixedTimeExact_);
    // The length is taken once, so components that join during the pass wait for the next one.
    // Those that leave turn into null entries, which are skipped.
    for (size_t i = 0, n = fixedList_.size(); i < n; ++i)
      if (Component* c = fixedList_[i]) guarded(*c, "onFixedUpdate", [c] { c->onFixedUpdate(); });
    forEachService(FramePhase::FixedStep, [&](WorldService& s) { s.fixedStep(time_.fixedDeltaTime); });
  }
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
  time_.fixedTime = time_.time;
}

void World::runUpdates() {
  for (size_t i = 0, n = updateList_.size(); i < n; ++i)
    if (Component* c = updateList_[i]) guarded(*c, "onUpdate", [c] { c->onUpdate(); });
}

void World::runLateUpdates() {
  for (size_t i = 0, n = lateList_.size(); i < n; ++i)
    if (Component* c = lateList_[i]) guarded(*c, "onLateUpdate", [c] { c->onLateUpdate(); });
}

void World::runPhase(FramePhase phase) {
  forEachService(phase, [&](WorldService& s) { s.phase(phase, time_.deltaTime); });
}

void World::runFrame(float deltaTime) {
  if (inFrame_) {
    log::error("runFrame called during a frame; ignored");
    return;
  }
  gCurrent = this;
  inFrame_ = true;
  // With a maximum of 0.1, a frame of 0.5 counts as 0.1, which also bounds how many fixed steps
  // one long frame can cause.
  float dt = deltaTime > 0.0f ? std::min(deltaTime, time_.maximumDeltaTime) : 0.0f;  // also NaN
  time_.unscaledDeltaTime = dt;
  // Time does not run backwards: a negative (or NaN) scale counts as 0.
  const float scale = time_.timeScale > 0.0f ? time_.timeScale : 0.0f;
  time_.deltaTime = dt * scale;
  // The running sums are kept apart from time_, which gets float copies, so rounding to float does
  // not build up from frame to frame.
  timeExact_ += time_.deltaTime;
  unscaledTimeExact_ += dt;
  time_.time = static_cast<float>(timeExact_);
  time_.unscaledTime = static_cast<float>(unscaledTimeExact_);
  time_.fixedTime = time_.time;
  ++time_.frameCount;

  runPhase(FramePhase::FrameStart);
  // Starts come before the fixed steps and updates, so a component started here takes part in this
  // same frame with onStart already done.
  runStarts();
  runFixedSteps();
  runUpdates();
  runLateUpdates();
  for (FramePhase phase : {FramePhase::Late, FramePhase::Routines, FramePhase::Tweens, FramePhase::Effects,
                           FramePhase::Draw3D, FramePhase::DrawUI})
    runPhase(phase);
  // Timed destroys go first: what their hooks pass to destroy() is still queued, and the next line
  // deals with it in this frame.
  processTimedDestroys();
  processDestroyQueue();
  inFrame_ = false;
  while (pending_) {
    // Taken out and cleared before the call, so a load that becomes pending meanwhile is not lost
    // and gets its own turn of the loop.
    PendingLoad next = std::move(*pending_);
    pending_.reset();
    requestLoad(next.name, next.path, next.text ? &*next.text : nullptr);
  }
  compact();
  // Nothing of the frame is on the stack any more.
  deadComponents_.clear();
  // Runs after the components are cleared, and frees only a limited share of the dead objects.
  freeDeadObjects();
}

void World::freeDeadObjects() {
  // A scene switch leaves thousands of objects: they are freed over the next frames, in the
  // order they died, so that no single frame pays for all of them.
  const size_t n = std::min(deadObjects_.size(), kDeadObjectsFreedPerFrame);
  for (size_t i = 0; i < n; ++i) deadObjects_[i].reset();
  deadObjects_.erase(deadObjects_.begin(), deadObjects_.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace platform
