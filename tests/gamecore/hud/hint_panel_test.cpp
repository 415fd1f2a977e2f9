// HintPanel: the three stages on gameplay time at 1/64 s, another context freezing the hint,
// the queue shown one after another, a clear of the objectives in the middle of a hint, and the
// help glyphs.
#include "gamecore/hud/hint_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/pause_menu.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

constexpr double kTick = 1.0 / 64.0;

class HintObjective : public ObjectiveBase {
 public:
  HintObjective(std::string name, int page) : name_(std::move(name)), page_(page) {}
  std::string GetTitle() override { return name_; }
  std::string GetText() override { return name_ + " text"; }
  int GetHelpPage() override { return page_; }

 protected:
  const char* KeyName() const override { return "hint_test"; }

 private:
  std::string name_;
  int page_;
};

class HintPanelTest : public LevelHudTest {
 protected:
  HintPanel& Panel() { return *hud->HintPanel.Get(); }
  float Alpha() { return Panel().TitleText->GetColor().a; }
  bool Shown() { return Panel().GetGameObject().ActiveSelf(); }
  std::string Title() { return Panel().TitleText->GetText(); }
  void Ticks(int n) { StepFrames(n, kTick); }
  static std::shared_ptr<HintObjective> Hint(const std::string& name, int page) {
    return std::make_shared<HintObjective>(name, page);
  }
};

TEST_F(HintPanelTest, FadeInHoldAndFadeOutTake64And384And64GameplayFrames) {
  ObjectiveRegistry::Add(Hint("a", 5));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Title(), "a");
  EXPECT_EQ(PauseMenu::LastHintPage(), 5);
  EXPECT_EQ(Alpha(), 0.0f);
  // Every image and text of the panel fades, inactive ones included.
  EXPECT_GE(Panel().FadeTexts.size(), 2u);
  EXPECT_GE(Panel().FadeImages.size(), 3u);
  Ticks(32);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(Panel().FadeImages.front()->GetColor().a, 0.5f);
  Ticks(32);
  EXPECT_EQ(Alpha(), 1.0f);
  Ticks(384);
  EXPECT_EQ(Alpha(), 1.0f);
  Ticks(1);
  EXPECT_FLOAT_EQ(Alpha(), 63.0f / 64.0f);
  Ticks(62);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(PauseMenu::LastHintPage(), 5);
  Ticks(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
}

TEST_F(HintPanelTest, AnotherContextOnTopFreezesTheHint) {
  ObjectiveRegistry::Add(Hint("a", 5));
  Ticks(100);
  InputContextStack::Push(InputContext::PauseMenu);
  Ticks(100);  // frozen: 100 frames that do not count
  InputContextStack::PopIfTop(InputContext::PauseMenu);
  Ticks(411);
  EXPECT_TRUE(Shown());
  Ticks(1);
  EXPECT_FALSE(Shown());
}

TEST_F(HintPanelTest, QueuedObjectivesFollowEachOtherAndTheLastClearsThePage) {
  for (const auto& [name, page] : {std::pair{"a", 3}, std::pair{"b", 4}, std::pair{"c", 6}}) {
    ObjectiveRegistry::Add(Hint(name, page));
  }
  EXPECT_EQ(Title(), "a");
  Ticks(512);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Title(), "b");
  EXPECT_EQ(PauseMenu::LastHintPage(), 4);
  Ticks(512);
  EXPECT_EQ(Title(), "c");
  Ticks(512);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
}

// Undo, restore and reload clear the objectives in the middle of a hint and add new ones; the
// old hint's routine must not hide the new hint early, zero its page or drop it from the queue.
TEST_F(HintPanelTest, ANewHintAfterAClearRunsItsWholeCourse) {
  ObjectiveRegistry::Add(Hint("old", 5));
  Ticks(200);
  ObjectiveRegistry::Clear();
  ObjectiveRegistry::Add(Hint("new", 8));
  EXPECT_EQ(Title(), "new");
  Ticks(511);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(PauseMenu::LastHintPage(), 8);
  EXPECT_TRUE(ObjectiveRegistry::IsAnnouncing());
  Ticks(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
}

TEST_F(HintPanelTest, AClearWithoutANewObjectLetsTheHintFinish) {
  ObjectiveRegistry::Add(Hint("a", 5));
  Ticks(100);
  ObjectiveRegistry::Clear();
  Ticks(411);
  EXPECT_TRUE(Shown());
  Ticks(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
}

TEST_F(HintPanelTest, TheSecondHelpGlyphShowsInGamepadPresentationOnly) {
  ObjectiveRegistry::Add(Hint("a", 5));
  EXPECT_EQ(Glyph(Panel().HelpGlyph.Get()), "keys/I");
  EXPECT_FALSE(Panel().HelpPadGlyph->GetGameObject().ActiveSelf());
  SwitchPresentation(true);
  EXPECT_EQ(Glyph(Panel().HelpGlyph.Get()), "pad/RightTrigger");
  EXPECT_EQ(Glyph(Panel().HelpPadGlyph.Get()), "pad/WestButton");
  EXPECT_TRUE(Panel().HelpPadGlyph->GetGameObject().ActiveSelf());
  SwitchPresentation(false);
  EXPECT_FALSE(Panel().HelpPadGlyph->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore::testing
