// Game test support: the engine fixture with the game's static state in the reset list and the
// game's content registered, for every test of gamecore, content and the player.
#pragma once

#include "tests/support/runtime_fixture.h"

namespace gamecore::testing {

// Harness settings that register the game's static state and content.
engine::testing::RuntimeHarness::Settings GameHarnessSettings();

// A harness over the game.
class GameHarness : public engine::testing::RuntimeHarness {
 public:
  GameHarness();
};

// GoogleTest fixture over the game's harness.
class GameTest : public engine::testing::RuntimeTest {
 protected:
  engine::testing::RuntimeHarness::Settings HarnessSettings() const override { return GameHarnessSettings(); }
};

}  // namespace gamecore::testing
