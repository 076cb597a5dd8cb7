// Events with listeners: persistent ones bound by scene data to named handlers, runtime ones
// added and removed by code.
//
//   Event<> onCompleted;                          // no argument
//   Event<SceneCollidable*> onActivation;         // a component
//   Event<Collider*, SceneObject*, Vec3> onFracture;
//
//   auto id = onCompleted.addListener([] { ... });
//   onActivation.addListener(stage, &StageController::OnCarActivation);
//   onActivation.removeListener(stage, &StageController::OnCarActivation);
//
// Invoking calls the persistent listeners, then the runtime ones, in the order they were added.
// A listener may add or remove listeners (or destroy the event's owner) while the event is
// being invoked: listeners added then are first called by the next invocation, listeners
// removed then and not yet called are not called.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/field_visitor.h"
#include "platform/core/handlers.h"

namespace platform {

struct ListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

namespace event_detail {

// A member function pointer's bytes, so listeners added by (object, method) can be removed so.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M>
MethodKey methodKey(M method) {
  static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointers fit two words");
  MethodKey key{};
  std::memcpy(key.data(), &method, sizeof(M));
  return key;
}

}  // namespace event_detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Bound by scene data; persistent listeners are part of the event's fields and of its copies.
  std::vector<HandlerBinding> persistent;

  Event() = default;
  // A copy (a component's clone) has the persistent listeners only: runtime ones belong to
  // the code that added them to this event.
  Event(const Event& other) : persistent(other.persistent) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      persistent = other.persistent;
      detach();
    }
    return *this;
  }
  Event(Event&& other) noexcept : persistent(std::move(other.persistent)), storage_(std::move(other.storage_)) {}
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      detach();
      persistent = std::move(other.persistent);
      storage_ = std::move(other.storage_);
    }
    return *this;
  }
  ~Event() { detach(); }

  void declareFields(FieldVisitor& v) { v.field("listeners", persistent); }

  ListenerId addListener(Listener listener) { return add(std::move(listener), nullptr, {}); }
  template <class T>
  ListenerId addListener(T& object, void (T::*method)(Args...)) {
    T* target = &object;
    return add([target, method](Args... args) { (target->*method)(args...); }, target,
               event_detail::methodKey(method));
  }

  bool removeListener(ListenerId id) {
    return removeWhere([id](const Slot& s) { return s.id == id.value; });
  }
  // Removes every listener added with this object and method.
  template <class T>
  bool removeListener(T& object, void (T::*method)(Args...)) {
    const auto key = event_detail::methodKey(method);
    const void* target = &object;
    return removeWhere([&](const Slot& s) { return s.object == target && s.method == key; });
  }
  // Removes the runtime listeners; the persistent ones stay.
  void removeAllListeners() {
    removeWhere([](const Slot&) { return true; });
  }
  std::size_t runtimeListenerCount() const {
    std::size_t n = 0;
    if (storage_)
      for (const Slot& s : storage_->slots) n += s.removed ? 0 : 1;
    return n;
  }

  void invoke(Args... args) {
    // Held for the whole call: a listener may destroy the object that owns this event.
    std::shared_ptr<Storage> keep = storage();
    for (std::size_t i = 0; i < persistent.size() && keep->eventAlive; ++i) {
      const HandlerBinding binding = persistent[i];  // the list may change under the call
      callPersistent(binding, args...);
    }
    if (!keep->eventAlive) return;
    struct Guard {
      Storage& s;
      ~Guard() {
        if (--s.invoking == 0 && s.holes) {
          std::erase_if(s.slots, [](const Slot& slot) { return slot.removed; });
          s.holes = false;
        }
      }
    };
    ++keep->invoking;
    Guard guard{*keep};
    const std::size_t count = keep->slots.size();
    for (std::size_t i = 0; i < count && keep->eventAlive; ++i) {
      Slot& slot = keep->slots[i];  // a deque keeps its elements in place while listeners add more
      if (!slot.removed) slot.listener(args...);
    }
  }
  void operator()(Args... args) { invoke(args...); }

 private:
  struct Slot {
    std::uint64_t id = 0;
    Listener listener;
    const void* object = nullptr;
    event_detail::MethodKey method{};
    bool removed = false;
  };
  struct Storage {
    std::deque<Slot> slots;
    std::uint64_t nextId = 1;
    int invoking = 0;
    bool holes = false;
    bool eventAlive = true;
  };

  std::shared_ptr<Storage>& storage() {
    if (!storage_) storage_ = std::make_shared<Storage>();
    return storage_;
  }
  void detach() {
    if (storage_) storage_->eventAlive = false;
    storage_.reset();
  }
  ListenerId add(Listener listener, const void* object, event_detail::MethodKey method) {
    Storage& s = *storage();
    const std::uint64_t id = s.nextId++;
    s.slots.push_back({id, std::move(listener), object, method, false});
    return ListenerId{id};
  }
  template <class Pred>
  bool removeWhere(Pred pred) {
    if (!storage_) return false;
    Storage& s = *storage_;
    bool any = false;
    for (Slot& slot : s.slots) {
      if (slot.removed || !pred(slot)) continue;
      slot.removed = true;
      any = true;
    }
    if (!any) return false;
    if (s.invoking > 0) {
      s.holes = true;  // erased when the outermost invocation ends
    } else {
      std::erase_if(s.slots, [](const Slot& slot) { return slot.removed; });
    }
    return true;
  }
  static void callPersistent(const HandlerBinding& binding, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      binding.invoke();
    } else if constexpr (sizeof...(Args) == 1) {
      binding.invoke(args...);
    } else {
      // Handlers take one value: an event of several arguments hands them over as a tuple.
      binding.invoke(std::tuple<std::remove_cvref_t<Args>...>(args...));
    }
  }

  std::shared_ptr<Storage> storage_;
};

}  // namespace platform
