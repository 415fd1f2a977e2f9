// Tests of the input latch's confirm query: the pad's confirm for any player, Enter for
// player 0 only, nothing consumed.
#include "gamecore/hud/widgets/input_latch.h"

#include "gamecore/foundation/core_helpers.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using InputLatchTest = InputTest;

TEST_F(InputLatchTest, EnterCountsForPlayerZeroOnlyAndNothingIsConsumed) {
  // The key event is seen by the queries only after Frame() has processed it.
  Key(engine::Key::Enter, true);
  Frame();
  EXPECT_TRUE(InputLatch::IsConfirmPressed(0));
  EXPECT_FALSE(InputLatch::IsConfirmPressed(1));
  // Asked after both confirm queries: the press must still be there for other readers in the same
  // frame.
  EXPECT_TRUE(InputState::WasKeyPressed(engine::Key::Enter));
  Key(engine::Key::Enter, false);
  Frame();
  EXPECT_FALSE(InputLatch::IsConfirmPressed(0));
}

TEST_F(InputLatchTest, ThePadsConfirmButtonFollowsTheLayout) {
  auto pad = AssignedPad();
  // South confirms in the standard layout only. In the other round the button still counts as
  // pressed for the player, so the false answer comes from the layout and not from a lost press.
  for (const bool standard : {true, false}) {
    CoreHelpers::SetPlatformQueries({[standard] { return standard; }, [] { return false; }});
    PadButton(*pad, engine::GamepadButton::South, true);
    Frame();
    EXPECT_EQ(InputLatch::IsConfirmPressed(0), standard);
    EXPECT_TRUE(InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::South));
    // Released and processed within the round, so that the next one begins with a fresh press.
    PadButton(*pad, engine::GamepadButton::South, false);
    Frame();
  }
}

}  // namespace
}  // namespace gamecore::testing
