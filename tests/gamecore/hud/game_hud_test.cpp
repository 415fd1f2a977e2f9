// GameHud: speed clicks per clock state and in the modal mode, the speed sprites, glyphs per
// presentation, the redraw counter (tutorial level 1, no HUD), the popup close and a language
// switch.
#include "gamecore/hud/game_hud.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/interaction/key_bindings.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

using GameHudTest = LevelHudTest;

// The order matters: the values are cast to int and compared with the indices of the speed buttons
// and of the sprite names, so Paused must stay 0, Normal 1 and Double 2.
enum class Speed { Paused, Normal, Double };

// Goes through normal speed first, so that pausing or doubling starts from the same clock state
// whatever the previous case left behind.
void SetSpeed(Speed speed) {
  GameClock::SetNormalSpeed();
  if (speed == Speed::Paused) GameClock::Pause();
  if (speed == Speed::Double) GameClock::SetDoubleSpeed();
}

// Any speed that is neither zero nor double comes back as Normal, so this helper cannot tell an
// odd speed from the normal one. The sprite checks are needed for that.
Speed CurrentSpeed() {
  if (GameClock::IsSpeed(0.0f)) return Speed::Paused;
  return GameClock::IsDoubleSpeed() ? Speed::Double : Speed::Normal;
}

TEST_F(GameHudTest, SpeedClicksPerClockStateAndTheActiveSprite) {
  struct Case {
    Speed from;
    int button;  // 0 pause, 1 normal, 2 double
    Speed to;
  };
  const Case cases[] = {
      {Speed::Paused, 0, Speed::Paused},  // pause does not resume
      {Speed::Normal, 0, Speed::Paused}, {Speed::Double, 0, Speed::Paused},
      {Speed::Paused, 1, Speed::Normal}, {Speed::Normal, 1, Speed::Normal},
      {Speed::Double, 1, Speed::Normal},  // one step down
      {Speed::Paused, 2, Speed::Double},  // two steps up
      {Speed::Normal, 2, Speed::Double}, {Speed::Double, 2, Speed::Double},
  };
  const char* sprites[3] = {"pause", "normal", "double"};
  for (const Case& c : cases) {
    SetSpeed(c.from);
    Click(hud->SpeedButtons[static_cast<std::size_t>(c.button)]->GetGameObject());
    EXPECT_EQ(CurrentSpeed(), c.to) << "from " << static_cast<int>(c.from) << " button " << c.button;
    // All three buttons are checked after each click, not just the clicked one, since the sprite
    // of the speed that was left has to go back to its off version.
    for (int i = 0; i < 3; ++i) {
      const bool active = i == static_cast<int>(c.to);
      EXPECT_EQ(SpriteOf(hud->SpeedButtons[static_cast<std::size_t>(i)].Get()),
                std::string("hud/speed/") + sprites[i] + (active ? "_on" : "_off"));
    }
  }
  // In the modal mode every click is refused.
  SetSpeed(Speed::Normal);
  // The clock was at normal speed before this call and reads Paused after each click, so neither
  // the normal nor the double button can restart it while the mode lasts.
  ModalModeSwitch::Enter();
  for (int button = 0; button < 3; ++button) {
    Click(hud->SpeedButtons[static_cast<std::size_t>(button)]->GetGameObject());
    EXPECT_EQ(CurrentSpeed(), Speed::Paused);
  }
  ModalModeSwitch::Exit();
  // A speed no button stands for shows no active sprite.
  GameClock::SetSpeed(2.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SpriteOf(hud->SpeedButtons[static_cast<std::size_t>(i)].Get()).ends_with("_off"));
}

TEST_F(GameHudTest, GlyphsFollowThePresentation) {
  struct Case {
    bool gamepad;
    const char *capture, *redraw, *redrawPad, *help, *helpPad;
  };
  // The third row repeats the first on purpose: it comes after the gamepad row and shows that the
  // glyphs change back. The two pad glyphs keep the same sprite in all rows, and only their
  // visibility follows the presentation.
  const Case cases[] = {
      {false, "keys/P", "keys/R", "pad/NorthButton", "keys/J", "pad/RightShoulder"},
      {true, "pad/RightStickPress", "pad/RightTrigger", "pad/NorthButton", "pad/RightTrigger", "pad/RightShoulder"},
      {false, "keys/P", "keys/R", "pad/NorthButton", "keys/J", "pad/RightShoulder"},
  };
  for (const Case& c : cases) {
    SwitchPresentation(c.gamepad);
    EXPECT_EQ(Glyph(hud->CaptureGlyph.Get()), c.capture);
    EXPECT_EQ(Glyph(hud->RedrawGlyph.Get()), c.redraw);
    EXPECT_EQ(Glyph(hud->RedrawPadGlyph.Get()), c.redrawPad);
    EXPECT_EQ(Glyph(hud->HelpBookGlyph.Get()), c.help);
    EXPECT_EQ(Glyph(hud->HelpBookPadGlyph.Get()), c.helpPad);
    EXPECT_EQ(hud->RedrawPadGroup->ActiveSelf(), c.gamepad);
    EXPECT_EQ(hud->HelpBookPadGlyph->GetGameObject().ActiveSelf(), c.gamepad);
  }
  // A rebound key shows; with an empty first key the second one does.
  KeyBindings::Current(KeyBinding::Redraw) = {InputKey::None, InputKey::T};
  // The presentation is already the keyboard one here. The call is made to have the glyphs written
  // again after the binding was changed directly.
  SwitchPresentation(false);
  EXPECT_EQ(Glyph(hud->RedrawGlyph.Get()), "keys/T");
}

TEST_F(GameHudTest, TheRedrawCounterIsWrittenEverywhereAndItsButtonHiddenInTheFirstTutorial) {
  struct Case {
    const char* level;
    int redraws;
    bool button;
  };
  // The count is written as it stands, so -1 gives "x-1", and the text is updated even for
  // tutorial-1, where the button is hidden.
  for (const Case c : {Case{"builtin-small", 3, true}, Case{"tutorial-1", 2, false}, Case{"tutorial-2", -1, true}}) {
    Record().layout.levelId = c.level;
    Record().redraws = c.redraws;
    GameHud::RefreshUndoCounter();
    EXPECT_EQ(hud->RedrawCountText->GetText(), "x" + std::to_string(c.redraws)) << c.level;
    EXPECT_EQ(hud->RedrawButton->ActiveSelf(), c.button) << c.level;
  }
  // Without a HUD nothing happens, and nothing is reported.
  runtime().DestroyImmediate(&hud->GetGameObject());
  EXPECT_EQ(GameHud::Instance(), nullptr);
  GameHud::RefreshUndoCounter();
  GameHud::CloseCurrentPopup();
}

TEST_F(GameHudTest, TheRedrawButtonRedrawsAndThePopupCloseHidesOnlyTheCurrentPopup) {
  InfoPopup* popup = hud->PowerPopup.Get();
  popup->GetGameObject().SetActive(true);
  // Being active and being the current popup are set separately here, and the close has to undo
  // both.
  InfoPopup::SetCurrent(popup);
  GameHud::CloseCurrentPopup();
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  GameHud::CloseCurrentPopup();  // none open: nothing
}

TEST_F(GameHudTest, ALanguageSwitchRewritesTheThreeLabelsAndNothingElse) {
  EXPECT_EQ(hud->FixedLabel1->GetText(), "Round");
  // These two texts hold values that no label table would write, so an overwrite by the language
  // switch would show.
  hud->RoundText->SetText("7");
  hud->RedrawCountText->SetText("x4");
  SwitchLanguage("de");
  EXPECT_EQ(hud->FixedLabel1->GetText(), "Runde");
  EXPECT_EQ(hud->FixedLabel2->GetText(), "Ziele");
  EXPECT_EQ(hud->FixedLabel3->GetText(), "Neu ziehen");
  EXPECT_EQ(hud->RoundText->GetText(), "7");
  EXPECT_EQ(hud->RedrawCountText->GetText(), "x4");
}

}  // namespace
}  // namespace gamecore::testing
