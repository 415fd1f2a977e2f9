// InputContextStack: which input context is on top. Owners push their id when they open and
// pop it when they close; readers act only while their id is on top. The stack is created on
// first use holding Base and lives for the whole run. Main thread only.
//
// ContextChanged is raised after every push and every effective pop, with the id that stopped
// being on top (after a push the covered id, after a pop the removed one); listeners read the
// new top with GetCurrent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/events/event.h"
#include "gamecore/interaction/input_context.h"

namespace gamecore {

class InputContextStack {
 public:
  static InputContextStack& GetInstance();

  // The id on top; 0 on an empty stack.
  static std::int32_t GetCurrent();
  // Pushes id even when it is already on the stack or on top.
  static void Push(std::int32_t id);
  // Pops one element only when id is on top; otherwise changes nothing and raises nothing.
  static void PopIfTop(std::int32_t id);
  static bool IsGameplayOnTop();

  // Made once, never replaced.
  static engine::Event<std::int32_t>& ContextChanged();

  // Drops the instance (the next use makes a fresh one) and the event's listeners.
  static void Reset();

 private:
  std::vector<std::int32_t> stack_{InputContext::Base};
};

}  // namespace gamecore
