// Tests of SessionController: game-speed steps, gameplay input, lives and the loss path, the
// level end, the overlay close, the creature register, the undo history's lifetime and the
// turn end's waits.
#include "gamecore/foundation/localization.h"
#include "gamecore/core/session_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "engine/render/board_effect_surface.h"

#include <memory>
#include <string>
#include <vector>

#include "content/combat/creature_prefabs.h"
#include "content/hud/dialog_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/core/prefab_holder.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/health_bar_widget.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/placement_snapshot_command.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/pause_menu.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::GamepadButton;

// One frame of a 60 Hz display in seconds, so three frames add up to 0.05 s.
constexpr double kFrame = 1.0 / 60.0;

// An undo command that counts its undo steps.
class CountingCommand : public UndoCommand {
 public:
  // Keeps only the address of the caller's counter, so the counter has to outlive the command,
  // including any time the command spends in the undo history.
  explicit CountingCommand(int* undos) : undos_(undos) {}
  void Undo() override { ++*undos_; }
  // Redo and Execute do nothing, so the counter moves on an undo step alone.
  void Redo() override {}
  void Execute() override {}

 private:
  int* undos_;
};

// Builds a small running level by hand: a store with one record in progress, a sound pool that
// lists what was played, a HUD with lives and round widgets, and the session under test. Tests
// change the record or the session directly and then step frames to let the session react.
class SessionControllerTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A level scene holds the board effect surface.
    engine::GameObject::Create("BoardEffect")->AddComponent<engine::BoardEffectSurface>();
    manager = GameObject::Create("Manager")->AddComponent<GameManager>();
    levels = GameObject::Create("Levels")->AddComponent<LevelStore>();
    Frame();  // the store's start loads its slots
    // The record replaces what the store has just loaded, so it has to be set after that first
    // frame and before the session is created.
    LevelRecord record;
    record.layout.levelId = "builtin-small";
    record.layout.startLives = 2;
    record.layout.goalType = 1;
    record.lives = 2;
    record.inProgress = true;
    levels->records = {record};
    hub = GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    // The clip names only need to differ from each other: tests compare them with the pool's
    // played list to see which sounds came and in what order.
    hub->lifeLost = "clip7";
    hub->lastLifeLost = "clip8";
    hub->turnEnd = "clip11";
    hub->levelWon = "clip12";
    sounds = GameObject::Create("Sounds")->AddComponent<testing::FakeSfxPool>();
    GameObject* hudObject = GameObject::Create("Hud");
    hud = hudObject->AddComponent<GameHud>();
    hud->LivesText = GameObject::Create("Lives", hudObject)->AddComponent<engine::ui::Text>();
    hud->LivesFill = GameObject::Create("LivesBar", hudObject)->AddComponent<engine::ui::Image>();
    hud->RoundText = GameObject::Create("Round", hudObject)->AddComponent<engine::ui::Text>();
    // The session comes last because it works with the store, the sounds and the HUD made above.
    session = GameObject::Create("Session")->AddComponent<SessionController>();
    // Matches the record's 2 lives, so each test begins with a full lives bar.
    session->livesMaximum = 2;
    // The clock is shared static state, so a speed left by an earlier test is overwritten here.
    GameClock::SetNormalSpeed();
    Frame();
  }

  // Gives the store's own record rather than a copy, so a test's edits are what the session reads
  // next. There has to be a current record, since the pointer is dereferenced unchecked.
  LevelRecord& R() { return *levels->GetCurrent(); }

  GameManager* manager = nullptr;
  LevelStore* levels = nullptr;
  AssetReferenceHub* hub = nullptr;
  testing::FakeSfxPool* sounds = nullptr;
  GameHud* hud = nullptr;
  SessionController* session = nullptr;
};

// --- game speed ---

TEST_F(SessionControllerTest, SpeedStepsActByClockState) {
  enum class Op { Down, Up, Toggle };
  // Other stands for a running speed that is neither normal nor double; the cases use 3.
  enum class Clock { Paused, Normal, Double, Other };
  struct Case {
    Op op;
    Clock before;
    float expected;
  };
  const float n = GameClock::kDefaultNormalSpeed;
  // The two steps move along paused, normal and double and stop at either end: down from paused
  // stays 0 and up from double stays 2n. They leave an unlisted speed such as 3 alone, while a
  // toggle stops it. From the same paused clock, up gives n but a toggle gives 2n, because only
  // the toggle returns to the speed held before the pause.
  const Case cases[] = {
      {Op::Down, Clock::Paused, 0.0f},    {Op::Down, Clock::Normal, 0.0f},    {Op::Down, Clock::Double, n},
      {Op::Down, Clock::Other, 3.0f},     {Op::Up, Clock::Paused, n},         {Op::Up, Clock::Normal, 2 * n},
      {Op::Up, Clock::Double, 2 * n},     {Op::Up, Clock::Other, 3.0f},       {Op::Toggle, Clock::Paused, 2 * n},
      {Op::Toggle, Clock::Normal, 0.0f},  {Op::Toggle, Clock::Double, 0.0f},  {Op::Toggle, Clock::Other, 0.0f},
  };
  for (const Case& c : cases) {
    // Clears what the clock remembers from the previous case, since a toggle out of pause depends
    // on the remembered speed.
    GameClock::Reset();
    switch (c.before) {
      case Clock::Paused:  // paused from double speed: a toggle comes back to double
        GameClock::SetDoubleSpeed();
        GameClock::Pause();
        break;
      case Clock::Normal: GameClock::SetNormalSpeed(); break;
      case Clock::Double: GameClock::SetDoubleSpeed(); break;
      case Clock::Other: GameClock::SetSpeed(3.0f); break;
    }
    if (c.op == Op::Down) session->SpeedDown();
    if (c.op == Op::Up) session->SpeedUp();
    if (c.op == Op::Toggle) session->TogglePause();
    // A scoped enum has no stream output, so the values are printed as numbers: op 2 before 0 is a
    // toggle from the paused clock.
    EXPECT_FLOAT_EQ(GameClock::GetSpeed(), c.expected)
        << "op " << static_cast<int>(c.op) << " before " << static_cast<int>(c.before);
  }
}

TEST_F(SessionControllerTest, SpeedStepsDoNothingInModalModeAndItsExitRestoresTheSpeed) {
  // Double rather than normal speed, so that a true restore can be told from a fallback to the
  // default.
  GameClock::SetDoubleSpeed();
  // Pushing this context is what switches modal mode on and stops the clock; popping it undoes
  // both.
  InputContextStack::Push(InputContext::MessageDialog);
  EXPECT_TRUE(ModalModeSwitch::IsOn());
  session->SpeedUp();
  session->SpeedDown();
  session->TogglePause();
  EXPECT_TRUE(GameClock::IsStopped());
  InputContextStack::PopIfTop(InputContext::MessageDialog);
  EXPECT_FALSE(ModalModeSwitch::IsOn());
  EXPECT_TRUE(GameClock::IsDoubleSpeed());
}

// --- gameplay input ---

TEST_F(SessionControllerTest, GameplayInputChecksRunInOrderAndTheFirstThatActsEndsTheFrame) {
  auto pad = AssignedPad();
  // The menu object starts inactive and is reachable through the UI root, so its active state
  // shows whether a row opened the help.
  GameObject* pauseMenu = GameObject::Create("PauseMenu");
  pauseMenu->SetActive(false);
  GameObject::Create("UiRoot")->AddComponent<UiRoot>()->PauseMenuObject = pauseMenu;
  R().layout.thumbnailKeyEnabled = true;
  int undos = 0;

  struct Case {
    const char* name;
    std::vector<GamepadButton> held;  // pressed a frame before and kept down
    std::vector<GamepadButton> pads;
    std::vector<InputKey> keys;
    bool withUndo;
    float speedAfter;  // from normal speed
    int undosAfter;
    bool helpOpened;
    // The hint page the menu should hold afterwards: 32 for trigger plus shoulder, 0 in the other
    // rows.
    int helpPage;
  };
  const float n = GameClock::kDefaultNormalSpeed;
  // Keys are taken from the current bindings, so the rows hold whatever keys are bound. Only the
  // first key of each pair is pressed.
  const KeyPair speedUpKeys = KeyBindings::Current(KeyBinding::SpeedUp);
  const KeyPair undoKeys = KeyBindings::Current(KeyBinding::Undo);
  const KeyPair helpKeys = KeyBindings::Current(KeyBinding::HelpBook);
  // Rows with two inputs show the order of the checks. With d-pad left and right together, left
  // takes the speed from n to 0; had right run too, it would have gone from 0 back to n. The undo
  // button with an empty history does not count as acting, so the help key pressed in the same
  // frame still gets its turn.
  const Case cases[] = {
      {"d-pad left slows", {}, {GamepadButton::DpadLeft}, {}, false, 0.0f, 0, false, 0},
      {"d-pad left wins over right", {}, {GamepadButton::DpadLeft, GamepadButton::DpadRight}, {}, false, 0.0f, 0, false, 0},
      {"d-pad right speeds up", {}, {GamepadButton::DpadRight}, {}, false, 2 * n, 0, false, 0},
      {"speed-up key", {}, {}, {speedUpKeys[0]}, false, 2 * n, 0, false, 0},
      {"d-pad down pauses", {}, {GamepadButton::DpadDown}, {}, false, 0.0f, 0, false, 0},
      {"undo with history", {}, {GamepadButton::LeftStickPress}, {}, true, n, 1, false, 0},
      {"undo key with history", {}, {}, {undoKeys[0]}, true, n, 1, false, 0},
      {"undo without history falls through to help", {}, {GamepadButton::LeftStickPress}, {helpKeys[0]}, false, n, 0, true, 0},
      {"help key", {}, {}, {helpKeys[0]}, false, n, 0, true, 0},
      {"trigger held and west", {GamepadButton::RightTrigger}, {GamepadButton::West}, {}, false, n, 0, true, 0},
      {"trigger held and shoulder", {GamepadButton::RightTrigger}, {GamepadButton::RightShoulder}, {}, false, n, 0, true, 32},
      {"west without trigger", {}, {GamepadButton::West}, {}, false, n, 0, false, 0},
  };
  for (const Case& c : cases) {
    GameClock::SetNormalSpeed();
    // The rows without undo rely on an empty history, so a command left over from an earlier row
    // has to go.
    UndoHistory::Clear();
    if (c.withUndo) UndoHistory::Record(std::make_unique<CountingCommand>(&undos));
    // The expected count is per row, so the shared counter starts again from zero.
    undos = 0;
    pauseMenu->SetActive(false);
    // The help flag and the hint page are static and would otherwise last into the next row: page
    // 32 from the shoulder row would spoil the 0 expected by the last one.
    PauseMenu::Reset();
    // Held buttons get a frame of their own, so in the next frame they are down but no longer
    // newly pressed.
    for (GamepadButton b : c.held) PadButton(*pad, b, true);
    Frame();
    for (GamepadButton b : c.pads) PadButton(*pad, b, true);
    for (InputKey k : c.keys) Key(k, true);
    Frame();
    EXPECT_FLOAT_EQ(GameClock::GetSpeed(), c.speedAfter) << c.name;
    EXPECT_EQ(undos, c.undosAfter) << c.name;
    EXPECT_EQ(pauseMenu->ActiveSelf(), c.helpOpened) << c.name;
    EXPECT_EQ(PauseMenu::HelpFromGameplay(), c.helpOpened) << c.name;
    EXPECT_EQ(PauseMenu::LastHintPage(), c.helpPage) << c.name;
    // Everything is released and a frame is run, so that the next row's press is a new one.
    // Neighbouring rows share buttons, such as d-pad left in the first two.
    for (GamepadButton b : c.held) PadButton(*pad, b, false);
    for (GamepadButton b : c.pads) PadButton(*pad, b, false);
    for (InputKey k : c.keys) Key(k, false);
    Frame();
  }
}

TEST_F(SessionControllerTest, HoveredUpgradeHostBlocksOnlyThePadSpeedUp) {
  auto pad = AssignedPad();
  GameObject* object = GameObject::Create("Host");
  auto* host = object->AddComponent<UpgradeHost>();
  host->hoverTarget = object->AddComponent<HoverTarget>();
  // The hover is set by calling the target directly, with no pointer involved, and it stays on for
  // the rest of the test.
  host->hoverTarget->OnHoverEnter();
  ASSERT_TRUE(SessionController::IsHoveringUpgradeHost());
  GameClock::SetNormalSpeed();
  PadButton(*pad, GamepadButton::DpadRight, true);
  Frame();
  EXPECT_TRUE(GameClock::IsNormalSpeed());
  // The hover is unchanged from here on; only the device differs. The key therefore still takes
  // the speed from normal to double where the d-pad did not.
  PadButton(*pad, GamepadButton::DpadRight, false);
  Key(KeyBindings::Current(KeyBinding::SpeedUp)[0], true);
  Frame();
  EXPECT_TRUE(GameClock::IsDoubleSpeed());
}

TEST_F(SessionControllerTest, EditorKeepsSpeedAndUndoButNotHelp) {
  session->editing = true;
  GameObject* pauseMenu = GameObject::Create("PauseMenu");
  pauseMenu->SetActive(false);
  GameObject::Create("UiRoot")->AddComponent<UiRoot>()->PauseMenuObject = pauseMenu;
  Key(KeyBindings::Current(KeyBinding::HelpBook)[0], true);
  Frame();
  EXPECT_FALSE(pauseMenu->ActiveSelf());
  // The help key is let go so that the next frame carries the speed-up key alone.
  Key(KeyBindings::Current(KeyBinding::HelpBook)[0], false);
  GameClock::SetNormalSpeed();
  Key(KeyBindings::Current(KeyBinding::SpeedUp)[0], true);
  Frame();
  EXPECT_TRUE(GameClock::IsDoubleSpeed());
}

TEST_F(SessionControllerTest, NoInputIsReadUnlessGameplayIsOnTop) {
  InputContextStack::Push(InputContext::DevConsole);
  // Set after the push, so the clock is known to run at normal speed whatever the push did to it,
  // and a step up would show as double.
  GameClock::SetNormalSpeed();
  Key(KeyBindings::Current(KeyBinding::SpeedUp)[0], true);
  Frame();
  EXPECT_TRUE(GameClock::IsNormalSpeed());
}

// --- lives ---

TEST_F(SessionControllerTest, LosingTheLastLivesEndsTheLevelAfterTheLossDelay) {
  // This bare world has no leaderboard service: the results screen's flow stops there.
  ExpectLog(engine::LogType::Exception, "LevelCompleteScreen: no LeaderboardService");
  // Three lives are taken from two: the count stops at 0 instead of reaching -1. The one call
  // plays both the ordinary loss clip and the last-life clip, in that order, and ends the level at
  // once; only the results scene has to wait.
  session->LoseLives(3, nullptr);
  EXPECT_EQ(R().lives, 0);
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"clip7", "clip8"}));
  EXPECT_TRUE(session->levelEnded);
  EXPECT_FALSE(R().inProgress);
  EXPECT_TRUE(SessionController::IsLossSequenceRunning());
  EXPECT_FALSE(GameManager::IsPauseAllowed());
  EXPECT_EQ(hud->LivesText->GetText(), "0");
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.0f);

  // Taken before the results scene is asked for, so the later count shows that exactly one scene
  // was added.
  std::size_t scenesBefore = engine::SceneManager::SceneCount();
  Frame();
  Frame();
  EXPECT_TRUE(SessionController::IsLossSequenceRunning()) << "two frames of 1/60 s are under 0.05 s";
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(gamecore::core_names::kResultsScene).IsValid());
  // The third frame brings the wait to 3/60 = 0.05 s, which ends the loss sequence.
  Frame();
  EXPECT_FALSE(SessionController::IsLossSequenceRunning());
  // The results scene was asked for in that same frame: it is there after its one load frame.
  Frame();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(gamecore::core_names::kResultsScene).IsLoaded());
  EXPECT_EQ(engine::SceneManager::SceneCount(), scenesBefore + 1);

  // Once the level has ended, a further loss changes nothing: lives stay at 0, no clip is added to
  // the two played, and no second sequence starts.
  session->LoseLives(1, nullptr);
  EXPECT_EQ(R().lives, 0);
  EXPECT_EQ(sounds->played.size(), 2u);
  EXPECT_FALSE(SessionController::IsLossSequenceRunning());
}

TEST_F(SessionControllerTest, LivesBarFollowsMaximum) {
  R().lives = 20;
  session->livesMaximum = 20;
  // Setting lives above the maximum does not raise the maximum. The bar would be 25/20 = 1.25 and
  // is held at 1.
  session->SetLives(25);
  EXPECT_EQ(session->livesMaximum, 20);
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 1.0f);
  // Adding lives does raise the maximum: 25 + 5 = 30 becomes both the count and the new maximum.
  session->AddLives(5);
  EXPECT_EQ(R().lives, 30);
  EXPECT_EQ(session->livesMaximum, 30);
  // Measured against the raised maximum, the bar is 15/30 = 0.5. This is the only drop so far, so
  // the loss clip has played once; the two increases were silent.
  session->SetLives(15);
  EXPECT_EQ(R().lives, 15);
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.5f);
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"clip7"}));
  // A maximum of zero must not lead to a division by zero: the bar shows full, even with no lives.
  session->livesMaximum = 0;
  R().lives = 0;
  session->RefreshLivesDisplay();
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 1.0f);
}

// --- level end ---

TEST_F(SessionControllerTest, WinningTwiceShowsOneMessageAndLoadsTheResultsOnceItCloses) {
  // This bare world has no leaderboard service: the results screen's flow stops there.
  ExpectLog(engine::LogType::Exception, "LevelCompleteScreen: no LeaderboardService");
  MessageDialog* dialog = content::BuildMessageDialog();
  Frame();
  session->EndLevel(true);
  // The second call meets the level-end message, which it cannot close.
  ExpectLog(engine::LogType::Error, std::string(gamecore::core_names::kOverlayCloseError) + "MessageDialog");
  // The win clip plays again, but no second message is opened: the first one stays up and the
  // failed close is only logged.
  session->EndLevel(true);
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"clip12", "clip12"}));
  EXPECT_FALSE(R().inProgress);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), gamecore::Localization::Get(gamecore::core_names::kLevelEndTextKeys[1]));
  Frame(kFrame);
  // The results wait for the message to close, and this button closes it. The frames that follow
  // leave time for the waiting routine to go on and for the scene to load.
  dialog->OnFirstButton();
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(gamecore::core_names::kResultsScene).IsLoaded());
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(SessionControllerTest, GoalTypeOutsideTheFourEndsWithoutMessageOrResults) {
  MessageDialog* dialog = content::BuildMessageDialog();
  // With no message or results for this goal type, the level is still marked as ended.
  R().layout.goalType = 7;
  Frame();
  session->EndLevel(true);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(session->levelEnded);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(gamecore::core_names::kResultsScene).IsValid());
}

TEST_F(SessionControllerTest, OverlayCloseBacksOutOfTheTopPanelOrLogsWhatItCannotClose) {
  GameObject* panelObject = GameObject::Create("Upgrades");
  hud->UpgradePanel = panelObject->AddComponent<UpgradeSelectionPanel>();
  // The upgrade panel lies on top of the pause menu, to show how far down one close reaches.
  InputContextStack::Push(InputContext::PauseMenu);
  InputContextStack::Push(InputContext::UpgradePanel);
  // Although the target is gameplay, one call backs out of the top panel only. The panel is hidden
  // and the pause menu below becomes current.
  session->CloseOverlaysToGameplay(InputContext::Gameplay);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::PauseMenu);
  EXPECT_FALSE(panelObject->ActiveSelf());

  InputContextStack::PopIfTop(InputContext::PauseMenu);
  InputContextStack::Push(InputContext::DevConsole);
  ExpectLog(engine::LogType::Error, std::string(gamecore::core_names::kOverlayCloseError) + "DevConsole");
  // A context the session cannot close stays on top, and the error log names it.
  session->CloseOverlaysToGameplay(InputContext::Gameplay);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::DevConsole);
}

// --- creature register ---

TEST_F(SessionControllerTest, RegisteringTwiceTracksTwiceWithOneHealthBar) {
  GameObject::Create("Holder")->AddComponent<PrefabHolder>()->healthBarPrefab =
      engine::PrefabRegistry::Find(content::kCreatureHealthBarPrefab);
  GameObject* object = GameObject::Create("Creature");
  auto* creature = object->AddComponent<Creature>();
  creature->hitPoints = 5.0;
  session->RegisterCreature(*creature);
  // The register does not check for duplicates, so the creature is listed twice, but the second
  // call adds no second bar to the object.
  session->RegisterCreature(*creature);
  EXPECT_EQ(session->trackedCreatures.size(), 2u);
  EXPECT_EQ(object->GetComponentsInChildren<HealthBarWidget>().size(), 1u);
  ASSERT_NE(creature->healthBar.Get(), nullptr);
  EXPECT_FALSE(session->IsBoardQuiet());
}

TEST_F(SessionControllerTest, PruningDropsDeadCreaturesOnlyWhileGameplayRuns) {
  std::vector<Creature*> creatures;
  // Zero and negative hit points both count as dead, so the first and last creatures are the ones
  // that should remain.
  for (double hp : {5.0, 0.0, -1.0, 3.0}) {
    auto* creature = GameObject::Create("Creature")->AddComponent<Creature>();
    creature->hitPoints = hp;
    // Goes into the list directly, since pruning needs no health bar and so no prefab holder.
    session->trackedCreatures.emplace_back(creature);
    creatures.push_back(creature);
  }
  // Normal speed is set before the pause so that the resume has a running speed to return to. The
  // paused frame must leave all four entries in place.
  GameClock::SetNormalSpeed();
  GameClock::Pause();
  Frame();
  EXPECT_EQ(session->trackedCreatures.size(), 4u);
  GameClock::Resume();
  Frame();
  ASSERT_EQ(session->trackedCreatures.size(), 2u);
  // Pruning keeps the survivors in their original order, so the fourth creature moves up to index
  // 1.
  EXPECT_EQ(session->trackedCreatures[0].Get(), creatures[0]);
  EXPECT_EQ(session->trackedCreatures[1].Get(), creatures[3]);
}

// --- flags and parameters ---

TEST_F(SessionControllerTest, LevelFlagsAndLayoutParameters) {
  EXPECT_FALSE(session->HasLevelFlag(2));
  session->SetLevelFlag(2);
  // Setting a flag again adds no second entry, so the list in the record stays at one.
  session->SetLevelFlag(2);
  EXPECT_EQ(R().levelFlags, (std::vector<std::int32_t>{2}));
  // Key 4 appears twice and the first entry wins, giving 10 rather than 12. A key that is absent,
  // such as 9, reads as 0.
  R().layout.parameters = {{4, 10}, {5, 11}, {4, 12}};
  EXPECT_EQ(SessionController::GetLayoutParameter(4), 10);
  EXPECT_EQ(SessionController::GetLayoutParameter(9), 0);
  EXPECT_EQ(SessionController::GetLevelId(), "builtin-small");
}

// --- undo history lifetime ---

TEST_F(SessionControllerTest, ResetAndDestructionForgetThePreviousAttemptsUndo) {
  int undos = 0;
  UndoHistory::Record(std::make_unique<CountingCommand>(&undos));
  session->ResetLevelState();
  EXPECT_FALSE(UndoHistory::CanUndo());
  EXPECT_EQ(R().lives, 2);
  EXPECT_EQ(session->livesMaximum, 2);
  // The reset has emptied the history, so a new command is needed to show that destruction empties
  // it as well.
  UndoHistory::Record(std::make_unique<CountingCommand>(&undos));
  engine::Runtime::Current().Destroy(&session->GetGameObject());
  Frame();
  EXPECT_FALSE(UndoHistory::CanUndo());
  // The gameplay context leaves the stack together with the session, so only the base context
  // remains.
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Base);
  // Both commands were dropped without being run: clearing the history undoes nothing.
  EXPECT_EQ(undos, 0);
}

// --- turn end ---

TEST_F(SessionControllerTest, TurnEndWaitsForAQuietBoardAndClosesAnAdvancedRound) {
  int turns = 0;
  auto onTurn = [&turns] { ++turns; };
  engine::Subscription subscription = session->TurnEnded.Subscribe(engine::Delegate<void()>::Lambda(onTurn));
  auto* creature = GameObject::Create("Creature")->AddComponent<Creature>();
  // One hit point is enough to keep the creature in the list and the board from being quiet.
  creature->hitPoints = 1.0;
  session->trackedCreatures.emplace_back(creature);
  session->roundAdvancePending = true;
  // Any value other than 1 would do; closing the round puts the factor back to 1.
  R().factor = 1.7f;
  session->StartCoroutine(session->TurnEndRoutine());
  Frame();
  // The turn event comes before the wait for a quiet board, so it has fired while the creature is
  // still alive. It must not fire again when the wait ends.
  EXPECT_EQ(turns, 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(session->roundAdvancePending) << "a tracked creature holds the turn end";
  // Death alone does not empty the list: the session has to prune the creature in a frame before
  // the routine can find the board quiet, hence two frames.
  creature->hitPoints = 0.0;
  Frame();
  Frame();
  EXPECT_FALSE(session->roundAdvancePending);
  EXPECT_FLOAT_EQ(R().factor, 1.0f);
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"clip11"}));
  EXPECT_EQ(turns, 1);
}

TEST_F(SessionControllerTest, TurnEndStopsWhenTheLevelIsNoLongerInProgress) {
  R().inProgress = false;
  session->roundAdvancePending = true;
  session->StartCoroutine(session->TurnEndRoutine());
  for (int i = 0; i < 3; ++i) Frame();
  // The routine gives up before closing the round, so the pending advance is left as it was and
  // the turn-end clip is not played.
  EXPECT_TRUE(session->roundAdvancePending);
  EXPECT_TRUE(sounds->played.empty());
}

}  // namespace
}  // namespace gamecore

namespace gamecore {
namespace {

// --- restore ---

TEST_F(SessionControllerTest, UndoRestoreRebuildsFromTheSnapshotBehindTheLoadingScene) {
  R().layout.clearRadius = 4;
  R().layout.goalType = 7;  // no level objective, which could end the level on its own
  // Differs from the layout's 4, so the final check shows that the restore took the radius from
  // the layout again.
  HexTile::SetClearRadius(9);
  // Rounds and lives differ from the snapshot's 0 and 2, so unchanged values cannot pass for
  // restored ones.
  R().rounds = 5;
  R().lives = 1;
  SessionSnapshot snapshot;
  snapshot.lives = 2;
  snapshot.rounds = 0;
  snapshot.factor = 1.25f;
  // The snapshot stores the generator state as a signed number. This value is above the signed
  // maximum, so it is held as a negative one and has to come back with the same 32 bits when read
  // as unsigned.
  snapshot.rngState = static_cast<std::int32_t>(0x9E3779B9u);
  R().snapshot = snapshot;
  int turns = 0;
  auto onTurn = [&turns] { ++turns; };
  engine::Subscription subscription = session->TurnEnded.Subscribe(engine::Delegate<void()>::Lambda(onTurn));
  // A post-placement routine still running when the undo comes.
  GameObject* tileObject = GameObject::Create("Tile");
  auto* tile = tileObject->AddComponent<HexTile>();
  session->StartPostPlacement(tile);
  ASSERT_TRUE(session->postPlacementRoutine.IsRunning());
  // A copy of the handle follows the old routine, even if the session's own field is later given
  // another one.
  const engine::CoroutineHandle placement = session->postPlacementRoutine;

  UndoHistory::Record(std::make_unique<PlacementSnapshotCommand>(snapshot));
  // The undo stops the placement routine within this call, while the rebuild itself takes several
  // frames.
  UndoHistory::Undo();
  EXPECT_FALSE(placement.IsRunning()) << "the undone placement's routine is stopped at once";
  // The wait for the loading scene to appear has to come first. Before it exists, the next wait,
  // for it to be gone, would be met at once and the checks would run before the restore.
  TW_STEP_UNTIL(engine::SceneManager::GetSceneByName(gamecore::core_names::kLoadingScene).IsLoaded(), 5);
  TW_STEP_UNTIL(!engine::SceneManager::GetSceneByName(gamecore::core_names::kLoadingScene).IsValid(), 20);
  Frame();
  EXPECT_EQ(R().lives, 2);
  EXPECT_EQ(R().rounds, 0);
  EXPECT_FLOAT_EQ(R().factor, 1.25f);
  EXPECT_EQ(session->livesMaximum, 20);
  // The bar is measured against the session's maximum of 20, so 2 lives give 2/20 = 0.1.
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.1f);
  // Rounds are counted from 0 in the record but shown from 1, so round 0 reads as 1.
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  EXPECT_EQ(XorShiftRandom::State(), 0x9E3779B9u);
  EXPECT_EQ(HexTile::ClearRadius(), 4);
  EXPECT_EQ(turns, 1) << "only the restore's turn end: the stopped routine's never came";
  EXPECT_FALSE(session->levelEnded);
}

}  // namespace
}  // namespace gamecore
