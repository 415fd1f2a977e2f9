// The list of everything with static state, in dependency order, so level start and exit can
// reset the level scope and the test fixture can reset everything.
//
// Each class with static state registers once (by name) with its scope. The engine's own
// statics come first; the game adds its classes after them, from one function that lists them
// all in order.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ResetScope { Level, Application };

class StaticReset {
 public:
  // Adds fn under name; a second registration of the same name is ignored.
  static void Register(const std::string& name, ResetScope scope, void (*fn)());
  // Resets every entry of scope, in registration order.
  static void ResetScope(ResetScope scope);
  // Resets every entry of both scopes, in registration order.
  static void ResetAll();
  static std::vector<std::string> Names();

  // Registers the engine's own statics (called first, before any game registration).
  static void RegisterEngine();
};

}  // namespace engine
