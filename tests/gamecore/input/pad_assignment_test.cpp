// Tests of pad assignment and the controller-loss pause with a fake loss handler.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using engine::InputSystem;
using engine::Time;

// These tests unplug and replug pads and check who owns which pad and when the game pauses. A lost
// pad sets the time scale to 0 and calls the loss handler inside the device notification, before
// any frame runs. Recovery comes either from the reconnect notification or from a check in the
// input update, and the game resumes when the handler runs its stored callback. The fixture
// initialises InputState first, so its device listener is in place, then installs the fake handler
// and assigns a pad.
class PadAssignmentTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    handler = engine::GameObject::Create("Loss handler")->AddComponent<FakeLossHandler>();
    InputState::Initialize();
    InputState::SetControllerLossHandler(handler);
    pad = AssignedPad();
    Frame();
  }

  FakeLossHandler* handler = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
};

TEST_F(PadAssignmentTest, UnpluggingThePadPausesAndCallsTheHandlerOnce) {
  auto spare = InputSystem::AddGamepad();  // a pad without a player
  // The notification runs inside this call, which is why the checks below need no Frame().
  InputSystem::DisconnectDevice(*pad);
  EXPECT_TRUE(InputState::IsPaused());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  ASSERT_EQ(handler->losses.size(), 1u);
  EXPECT_EQ(handler->losses[0].player, InputPlayer::First);
  EXPECT_TRUE(InputState::HasPad(InputPlayer::First));  // the lost pad stays assigned

  InputSystem::RemoveDevice(*spare);  // belongs to no player: ignored
  // With this off, the fake counts the restore but does not resume, so the game is still paused
  // when the pad is lost again.
  handler->resumeOnRestore = false;  // the notice stays open
  InputSystem::ConnectGamepad(pad->Serial());
  InputSystem::DisconnectDevice(*pad);  // a second loss while waiting
  // A loss during the pause is not reported a second time, so the handler does not open its notice
  // twice.
  EXPECT_EQ(handler->losses.size(), 1u);
  InputSystem::RemoveDevice(*keyboard);  // not a gamepad: ignored
  EXPECT_EQ(handler->losses.size(), 1u);
}

TEST_F(PadAssignmentTest, DismissingTheNoticeResumesAtExactlyOne) {
  // A scale other than 1 tells the two possible results apart: resuming sets 1 and does not bring
  // back the earlier 0.5.
  Time::SetTimeScale(0.5f);
  InputSystem::DisconnectDevice(*pad);
  Frame();
  Frame();
  // The pad is still gone, so the update's recovery check must not end the pause by itself.
  EXPECT_TRUE(InputState::IsPaused());
  // The player may go on without the pad: the stored callback resumes although nothing was plugged
  // in.
  handler->Dismiss();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(InputState::IsPaused());
}

TEST_F(PadAssignmentTest, TheSamePadReconnectingRestoresFromTheNotification) {
  auto other = InputSystem::AddGamepad();  // keeps a current gamepad, so the pad is remembered
  InputSystem::DisconnectDevice(*pad);
  // Gives the recovery check a chance to run while the pad is missing; it must not report a
  // restore.
  Frame();
  EXPECT_EQ(handler->restores, 0);
  InputSystem::ConnectGamepad(pad->Serial());  // reported as a reconnection
  EXPECT_EQ(handler->restores, 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(InputState::IsPaused());
  // The pad was remembered, so the same object comes back and the player's assignment still holds.
  EXPECT_EQ(InputState::GetPad(InputPlayer::First), pad);
}

TEST_F(PadAssignmentTest, TheRecoveryCheckRepeatsUntilTheGameResumes) {
  auto other = InputSystem::AddGamepad();
  // Keeps the game paused after each restore call, which makes the repeated calls countable.
  handler->resumeOnRestore = false;
  InputSystem::DisconnectDevice(*pad);
  Frame();
  EXPECT_EQ(handler->restores, 0);  // pad still gone
  InputSystem::ConnectGamepad(pad->Serial());
  EXPECT_EQ(handler->restores, 1);
  Frame();
  Frame();
  // One call came from the reconnect notification and one from each of the two frames.
  EXPECT_EQ(handler->restores, 3);  // once per update while paused
  handler->Dismiss();
  Frame();
  // Dismissing ended the pause, so the update no longer calls the handler.
  EXPECT_EQ(handler->restores, 3);
}

TEST_F(PadAssignmentTest, APadPluggedInAfterTheLostOneWasForgottenIsAssigned) {
  InputSystem::DisconnectDevice(*pad);
  Frame();  // no current gamepad: the disconnected pad is forgotten
  EXPECT_TRUE(InputSystem::DisconnectedDevices().empty());
  // The serial is the same but the old object was forgotten, so a new pad object is made. It takes
  // over player 0 within this call.
  auto replugged = InputSystem::ConnectGamepad(pad->Serial());
  EXPECT_NE(replugged, pad);
  EXPECT_EQ(InputState::GetPad(InputPlayer::First), replugged);
  EXPECT_EQ(InputState::GetPlayerOfPad(replugged.get()), InputPlayer::First);
  // The old object must lose its player, or two pads would point to player 0.
  EXPECT_FALSE(InputState::IsPadAssigned(pad.get()));
  Frame();  // the recovery check sees every pad usable
  EXPECT_EQ(handler->restores, 1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PadAssignmentTest, ASecondPadStaysUnassignedWhileTheFirstIsConnected) {
  auto second = InputSystem::AddGamepad();
  EXPECT_EQ(InputState::GetPad(InputPlayer::First), pad);
  const auto& unassigned = InputState::GetUnassignedPads();
  ASSERT_EQ(unassigned.size(), 1u);
  EXPECT_EQ(unassigned[0], second);
  EXPECT_EQ(InputState::GetPadIndex(InputPlayer::First), 0);
  EXPECT_EQ(InputState::GetPlayerOfPadIndex(0), InputPlayer::First);
  EXPECT_EQ(InputState::GetPlayerOfPadIndex(1), InputPlayer::None);  // no player
  EXPECT_EQ(InputState::GetPlayerOfPadIndex(2), InputPlayer::None);  // equal to the count
  EXPECT_EQ(InputState::GetPlayerOfPadIndex(-1), InputPlayer::None);
  // AssignPad does not replace a pad silently: it throws while the player still has one.
  EXPECT_THROW(InputState::AssignPad(InputPlayer::First, second), std::logic_error);
  EXPECT_THROW(InputState::AssignPad(InputPlayer::None, pad), std::logic_error);

  EXPECT_TRUE(InputState::UnassignPlayer(InputPlayer::First));
  // The first call removed the assignment, so the second has nothing to remove and reports false.
  EXPECT_FALSE(InputState::UnassignPlayer(InputPlayer::First));
  EXPECT_FALSE(InputState::HasPad(InputPlayer::First));
  EXPECT_EQ(InputState::GetPad(InputPlayer::First), nullptr);
  EXPECT_EQ(InputState::GetPadIndex(InputPlayer::First), -1);
  // The pad taken from the player joins the spare one in the unassigned list.
  EXPECT_EQ(InputState::GetUnassignedPads().size(), 2u);
}

// A restore passes only when the time scale is 0 and the notice is open. The three calls try
// notice without pause, pause without notice, and then both.
TEST_F(PadAssignmentTest, ARestoreNotificationOutsideThePauseDoesNothing) {
  handler->noticeOpen = true;
  ASSERT_EQ(Time::TimeScale(), 1.0f);
  InputState::OnDeviceRestored(pad);
  EXPECT_EQ(handler->restores, 0);
  Time::SetTimeScale(0.0f);
  handler->noticeOpen = false;
  InputState::OnDeviceRestored(pad);  // notice closed
  EXPECT_EQ(handler->restores, 0);
  handler->noticeOpen = true;
  InputState::OnDeviceRestored(pad);
  // Both conditions hold for the first time, so this is the one call that gets through.
  EXPECT_EQ(handler->restores, 1);
}

TEST_F(PadAssignmentTest, OtherChangeKindsAreIgnored) {
  // Disabling and enabling a pad is not a loss, so the game keeps running.
  InputSystem::DisableDevice(*pad);
  InputSystem::EnableDevice(*pad);
  InputState::OnDeviceChange(pad, static_cast<engine::InputDeviceChange>(9));
  EXPECT_FALSE(InputState::IsPaused());
  EXPECT_TRUE(handler->losses.empty());
}

TEST_F(PadAssignmentTest, ActuationReadsAnyControlAwayFromRest) {
  EXPECT_FALSE(InputState::HasAnyControlActuated(pad.get()));
  // A null pad is allowed and counts as not actuated.
  EXPECT_FALSE(InputState::HasAnyControlActuated(nullptr));
  Stick(*pad, false, 0.05f, 0.0f);  // inside the dead zone still counts
  Frame();
  EXPECT_TRUE(InputState::HasAnyControlActuated(pad.get()));
  // The stick returns to rest so that the light trigger pull alone must explain the second true.
  Stick(*pad, false, 0.0f, 0.0f);
  engine::InputSystem::QueueEvent(engine::InputEvent::PadTriggerValue(pad->Serial(), true, 0.1f));
  Frame();
  EXPECT_TRUE(InputState::HasAnyControlActuated(pad.get()));
}

// Has no handler and does not initialise InputState, so each test decides if and when a handler is
// there.
class EarlyLossTest : public InputTest {};

TEST_F(EarlyLossTest, ALossBeforeAHandlerIsShownWhenOneIsInstalled) {
  InputState::Initialize();
  auto pad = AssignedPad();
  // Announced ahead of the disconnect because the warning is logged during that call.
  ExpectLog(engine::LogType::Warning, "controller-loss handler");
  InputSystem::DisconnectDevice(*pad);
  // The pause does not depend on a handler; without one the loss is kept until a handler arrives.
  EXPECT_TRUE(InputState::IsPaused());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  auto* handler = engine::GameObject::Create("Loss handler")->AddComponent<FakeLossHandler>();
  InputState::SetControllerLossHandler(handler);
  // Installing the handler delivers the waiting loss at once.
  ASSERT_EQ(handler->losses.size(), 1u);
  InputState::SetControllerLossHandler(handler);
  // The loss was delivered already, so installing the same handler again must not show a second
  // notice.
  EXPECT_EQ(handler->losses.size(), 1u);
  handler->Dismiss();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(EarlyLossTest, WithoutAHandlerThePadsReturnResumesTheGame) {
  InputState::Initialize();
  auto pad = AssignedPad();
  // As in the reconnect test above, a second pad keeps the lost one remembered, so the same pad
  // can come back.
  auto other = InputSystem::AddGamepad();
  ExpectLog(engine::LogType::Warning, "controller-loss handler");
  InputSystem::DisconnectDevice(*pad);
  Frame();
  EXPECT_TRUE(InputState::IsPaused());
  InputSystem::ConnectGamepad(pad->Serial());
  Frame();
  // There is no notice to close and no handler to run a callback, so InputState has to end the
  // pause itself.
  EXPECT_FALSE(InputState::IsPaused());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(EarlyLossTest, ADestroyedHandlerIsNoLongerCalled) {
  InputState::Initialize();
  auto pad = AssignedPad();
  auto* handler = engine::GameObject::Create("Loss handler")->AddComponent<FakeLossHandler>();
  InputState::SetControllerLossHandler(handler);
  // Destroyed at once, so the handler is already gone when the pad is lost.
  runtime().DestroyImmediate(&handler->GetGameObject());
  // The same warning as with no handler at all: a destroyed one counts as missing, and the game
  // still pauses.
  ExpectLog(engine::LogType::Warning, "controller-loss handler");
  InputSystem::DisconnectDevice(*pad);
  EXPECT_TRUE(InputState::IsPaused());
}

}  // namespace
}  // namespace gamecore::testing
