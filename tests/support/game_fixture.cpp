// Game test support: the hooks that put the game on the engine fixture.
#include "tests/support/game_fixture.h"

#include "content/register_all.h"
#include "gamecore/static_state.h"

namespace gamecore::testing {

engine::testing::RuntimeHarness::Settings GameHarnessSettings() {
  engine::testing::RuntimeHarness::Settings settings;
  settings.registerStaticState = &gamecore::RegisterStaticState;
  settings.registerContent = &content::RegisterAll;
  return settings;
}

GameHarness::GameHarness() : RuntimeHarness(GameHarnessSettings()) {}

}  // namespace gamecore::testing
