// Multicast events over comparable delegates.
//
// - Add twice means the listener runs twice; Remove takes out the last-added equal occurrence.
// - A raise runs over the list as it was when the raise began: a listener removed during the
//   raise still runs in it, one added during it does not. Listeners whose engine-object target
//   is gone are skipped.
// - A listener's exception leaves the raise; later listeners do not run.
// - Raising allocates nothing: the list is copy-on-write and the raise holds the old copy.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/delegate.h"

namespace engine {

// Events that live in static hubs register here under a name, so the test fixture can check
// that nobody is still listening when a test ends.
class EventBase {
 public:
  virtual ~EventBase();
  virtual std::size_t ListenerCount() const = 0;
  virtual void RemoveAllListeners() = 0;
  const std::string& StaticName() const { return staticName_; }

  static std::vector<const EventBase*> StaticEvents();

 protected:
  EventBase() = default;
  explicit EventBase(std::string_view staticName);

 private:
  std::string staticName_;
};

// A move-only subscription that removes its listener when destroyed.
class Subscription {
 public:
  Subscription() = default;
  template <class F>
  explicit Subscription(F&& remover) : remover_(std::forward<F>(remover)) {}
  Subscription(Subscription&& other) noexcept : remover_(std::move(other.remover_)) {
    other.remover_ = nullptr;
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Unsubscribe();
      remover_ = std::move(other.remover_);
      other.remover_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Unsubscribe(); }

  void Unsubscribe() {
    if (remover_) {
      auto remover = std::move(remover_);
      remover_ = nullptr;
      remover();
    }
  }
  bool IsActive() const { return static_cast<bool>(remover_); }

 private:
  std::function<void()> remover_;
};

template <class... Args>
class Event : public EventBase {
 public:
  using Listener = Delegate<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // An event of a static hub, checked by the test fixture for leftover listeners.
  explicit Event(std::string_view staticName)
      : EventBase(staticName), state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(const Listener& listener) {
    if (listener.IsEmpty()) return;
    auto next = std::make_shared<std::vector<Listener>>(*state_->list);
    next->push_back(listener);
    state_->list = std::move(next);
  }

  // Removes the last-added occurrence equal to listener; returns whether one was found.
  bool Remove(const Listener& listener) { return RemoveFrom(*state_, listener); }

  bool Contains(const Listener& listener) const {
    for (const auto& l : *state_->list) {
      if (l == listener) return true;
    }
    return false;
  }

  void Raise(Args... args) const {
    const std::shared_ptr<const std::vector<Listener>> snapshot = state_->list;
    for (const Listener& listener : *snapshot) {
      if (!listener.IsTargetAlive()) continue;
      listener(args...);
    }
  }

  // Adds listener and returns a subscription that removes it again.
  [[nodiscard]] Subscription Subscribe(const Listener& listener) {
    Add(listener);
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, listener]() {
      if (auto state = weak.lock()) RemoveFrom(*state, listener);
    });
  }

  std::size_t ListenerCount() const override { return state_->list->size(); }
  void RemoveAllListeners() override { state_->list = std::make_shared<std::vector<Listener>>(); }

 private:
  struct State {
    std::shared_ptr<const std::vector<Listener>> list = std::make_shared<std::vector<Listener>>();
  };

  static bool RemoveFrom(State& state, const Listener& listener) {
    const auto& current = *state.list;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (current[i] == listener) {
        auto next = std::make_shared<std::vector<Listener>>(current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        state.list = std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
