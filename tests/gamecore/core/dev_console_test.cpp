// The developer console over a small level: the two-Ctrl gesture, the function keys, the command
// line's parsing and its commands (speed, field of view, lives), and back closing the panel.
#include "gamecore/core/dev_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/core/level_fixture.h"

namespace gamecore {
namespace {

// Drives the developer console by simulated keys and by submitted lines. Holding both Ctrl keys
// makes it available, F2 then opens the panel and pushes the console's input context, and closing
// it by F2 or back returns to gameplay. Submitted lines act on the game clock, the camera and the
// lives, and the input field shows whether a line was accepted.
class DevConsoleTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    auto* object = engine::GameObject::Create("Console");
    // The object stays inactive until panel and input field are assigned, so the component wakes
    // with both in place.
    object->SetActive(false);
    console = object->AddComponent<DevConsole>();
    console->panel = engine::GameObject::Create("ConsolePanel", object);
    console->panel->SetActive(false);
    console->inputField = engine::GameObject::Create("Line", console->panel.Get())->AddComponent<engine::ui::InputField>();
    object->SetActive(true);
    Frame();
  }
  // Queued key changes reach the input state a frame later: each change gets a few frames.
  void Frames() {
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Press(InputKey key) {
    Key(key, true);
    Frames();
    Key(key, false);
    Frames();
  }
  // Sets the state of both keys at once; passing false releases a key. The frames afterwards let
  // the console see the new state before the next change.
  void Ctrl(bool left, bool right) {
    Key(engine::Key::LeftCtrl, left);
    Key(engine::Key::RightCtrl, right);
    Frames();
  }
  void MakeAvailable() {
    Ctrl(true, true);
    // The keys are let go again so that the gesture is rearmed and the next hold counts as a new
    // one.
    Ctrl(false, false);
    ASSERT_TRUE(console->available);
  }

  DevConsole* console = nullptr;
};

TEST_F(DevConsoleTest, HoldingBothCtrlKeysTogglesOnceAndReleasingOneRearms) {
  Ctrl(true, true);
  // Ten more frames with both keys down must not toggle again; a switch on each frame would flip
  // the state back and forth.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(console->available);
  // Letting go of one key is enough to rearm: pressing it again completes a second gesture, which
  // turns the console off.
  Ctrl(true, false);
  Ctrl(true, true);
  EXPECT_FALSE(console->available);

  // Turning the console off hides an open panel but leaves its context alone.
  Ctrl(true, false);
  Ctrl(true, true);
  ASSERT_TRUE(console->available);
  Ctrl(false, false);
  Press(engine::Key::F2);
  ASSERT_TRUE(console->panel->ActiveSelf());
  Ctrl(true, true);
  EXPECT_FALSE(console->available);
  EXPECT_FALSE(console->panel->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::DevConsole);
}

TEST_F(DevConsoleTest, FunctionKeysDoNothingUntilTheConsoleIsAvailable) {
  // The setting is remembered rather than assumed, since F4 flips whatever value it finds.
  const bool background = engine::Application::RunInBackground();
  for (InputKey key : {engine::Key::F2, engine::Key::F4, engine::Key::F9, engine::Key::T}) Press(key);
  EXPECT_FALSE(console->panel->ActiveSelf());
  EXPECT_EQ(engine::Application::RunInBackground(), background);
  EXPECT_FLOAT_EQ(GameClock::NormalSpeed(), GameClock::kDefaultNormalSpeed);
  EXPECT_FALSE(GameClock::IsStopped());

  MakeAvailable();
  Press(engine::Key::F4);
  EXPECT_NE(engine::Application::RunInBackground(), background);
  // F9 switches between two normal speeds, 20 first and then 2, and the running speed follows at
  // once. It does not return to the default.
  Press(engine::Key::F9);
  EXPECT_FLOAT_EQ(GameClock::NormalSpeed(), 20.0f);
  EXPECT_FLOAT_EQ(GameClock::GetSpeed(), 20.0f);
  Press(engine::Key::F9);
  EXPECT_FLOAT_EQ(GameClock::NormalSpeed(), 2.0f);
  Press(engine::Key::T);
  EXPECT_TRUE(GameClock::IsStopped());
  Press(engine::Key::T);
  // The second T resumes at 2, the speed in force before the stop.
  EXPECT_FLOAT_EQ(GameClock::GetSpeed(), 2.0f);
}

TEST_F(DevConsoleTest, F2OpensTheLineInItsContextAndBackClosesIt) {
  MakeAvailable();
  // Text left in the field must be gone when the panel opens.
  console->inputField->SetText("left over");
  Press(engine::Key::F2);
  EXPECT_TRUE(console->panel->ActiveSelf());
  EXPECT_EQ(console->inputField->Text(), "");
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::DevConsole);
  // T is typed into the open line, not a pause.
  Press(engine::Key::T);
  EXPECT_FALSE(GameClock::IsStopped());
  Press(engine::Key::F2);
  EXPECT_FALSE(console->panel->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);

  Press(engine::Key::F2);
  ASSERT_EQ(InputContextStack::GetCurrent(), InputContext::DevConsole);
  // Back reports that it was handled and, like F2, both hides the panel and pops its context.
  EXPECT_TRUE(manager->HandleBack());
  EXPECT_FALSE(console->panel->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

TEST_F(DevConsoleTest, LinesAreTrimmedSplitOnSingleSpacesAndBadNumbersStayInTheLine) {
  struct Case {
    const char* line;
    float speedAfter;  // the normal speed after the line
    bool lineKept;
  };
  // "speed  6" splits into "speed", an empty word and "6"; the empty word is taken as the argument
  // and is no number. A refused number leaves the line in place for correction, whereas a missing
  // argument or an unknown word clears it.
  const Case cases[] = {
      {"  speed 3  ", 3.0f, false},
      {"speed 2.5", 2.5f, false},
      {"speed  6", 2.5f, true},  // the first argument is the empty word
      {"speed abc", 2.5f, true},
      {"speed NaN", 2.5f, true},
      {"speed Infinity", 2.5f, true},
      {"speed", 2.5f, false},
      {"nosuchword 9", 2.5f, false},
      {"", 2.5f, false},
  };
  for (const Case& c : cases) {
    // The field is filled as well as the line being submitted, because Submit clears or keeps the
    // field's text and the check below reads it.
    console->inputField->SetText(c.line);
    console->Submit(c.line);
    EXPECT_FLOAT_EQ(GameClock::NormalSpeed(), c.speedAfter) << c.line;
    EXPECT_EQ(console->inputField->Text(), c.lineKept ? c.line : "") << c.line;
  }
  // "NaN" and "Infinity" parse as floats in many readers, so they must be refused explicitly; a
  // NaN would otherwise spread into the clock's speed.
  EXPECT_FALSE(std::isnan(GameClock::GetSpeed()));
  EXPECT_EQ(harness().CountLogs(engine::LogType::Error, "DevConsole"), 0) << "a typing slip is no error report";
  // The four warnings belong to the four kept lines: the empty word, "abc", "NaN" and "Infinity".
  EXPECT_EQ(harness().CountLogs(engine::LogType::Warning, "DevConsole"), 4);

  rig->Camera->fieldOfView = 60.0f;
  console->Submit("fov 75");
  EXPECT_FLOAT_EQ(rig->Camera->fieldOfView, 75.0f);
  console->Submit("fov -Infinity");
  // The refused value leaves the 75 set by the previous command.
  EXPECT_FLOAT_EQ(rig->Camera->fieldOfView, 75.0f);
  console->Submit("run action12");
  console->Submit("runtext anything at all");
  EXPECT_EQ(console->inputField->Text(), "");
}

TEST_F(DevConsoleTest, LivesAboveTheCurrentAreSetAndBelowAreLost) {
  R().lives = 2;
  session->livesMaximum = 10;
  console->Submit("lives 8");
  EXPECT_EQ(R().lives, 8);
  // 8 of 10 lives gives a fill of 0.8, so raising the lives also refreshes the HUD.
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.8f);
  EXPECT_TRUE(sounds->played.empty()) << "no hit, no sound";

  console->Submit("lives 5");
  EXPECT_EQ(R().lives, 5);
  // Going from 8 to 5 takes the path of a loss, which plays the hit sound. It sounds once for the
  // whole drop, not once per life.
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), AudioClipRef("clip7")), 1);

  console->Submit("lives x");
  EXPECT_EQ(R().lives, 5);
  console->Submit("fulllives");
  EXPECT_EQ(R().lives, std::stoi(DevConsole::kFullLivesText));
}

}  // namespace
}  // namespace gamecore
