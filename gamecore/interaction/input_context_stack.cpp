// The input-context stack and its change event.
#include "gamecore/interaction/input_context_stack.h"

#include <memory>

namespace gamecore {
namespace {

// Holds the pushed ids in an instance made on first use and reports changes through an event that
// lives outside it, so Reset can drop the stack while references to the event stay valid. Push and
// PopIfTop change the vector before they raise, so listeners already read the new top.
std::unique_ptr<InputContextStack>& Slot() {
  static std::unique_ptr<InputContextStack> instance;
  return instance;
}

}  // namespace

InputContextStack& InputContextStack::GetInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<InputContextStack>();
  return *slot;
}

engine::Event<std::int32_t>& InputContextStack::ContextChanged() {
  static engine::Event<std::int32_t> event("gamecore::InputContextStack::ContextChanged");
  return event;
}

std::int32_t InputContextStack::GetCurrent() {
  const auto& stack = GetInstance().stack_;
  return stack.empty() ? InputContext::Base : stack.back();
}

void InputContextStack::Push(std::int32_t id) {
  const std::int32_t previous = GetCurrent();
  GetInstance().stack_.push_back(id);
  ContextChanged().Raise(previous);
}

void InputContextStack::PopIfTop(std::int32_t id) {
  // An empty stack reads as Base, so PopIfTop(0) gets past this test; the check below keeps
  // pop_back off an empty vector.
  if (GetCurrent() != id) return;
  auto& stack = GetInstance().stack_;
  if (stack.empty()) return;  // nothing left to pop, nothing changed
  stack.pop_back();
  ContextChanged().Raise(id);
}

bool InputContextStack::IsGameplayOnTop() { return GetCurrent() == InputContext::Gameplay; }

void InputContextStack::Reset() {
  Slot().reset();
  ContextChanged().RemoveAllListeners();
}

}  // namespace gamecore
