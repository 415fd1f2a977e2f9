// GoalStatusWidget: state icons, material flags, the missing amount with and without its suffix,
// the progress fill (also with required equal to start), a missing goal, and the two modes.
#include "gamecore/hud/goal_status_widget.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/widgets/ui_material_instance.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// A goal with its own icon and fields the test sets; it measures nothing.
class IconGoal : public GoalBase {
 public:
  // The base gets no real sources and zero amounts. Each test writes start, current and required
  // straight into the fields before showing the goal.
  IconGoal() : GoalBase(nullptr, nullptr, 0, 0) {}
  engine::ui::Sprite* icon = nullptr;
  engine::ui::Sprite* GetIcon() const override { return icon; }
  gamecore::GoalType GoalType() const override { return gamecore::GoalType::Network4Group; }
  void Bind() override {}
  void Unbind() override {}
  void Refresh() override {}
  // Returns the current amount unchanged, so a preview never differs from what the test has set.
  std::int32_t UpdatePreview() override { return current; }
  bool SupportsBonus() const override { return false; }
  std::shared_ptr<GoalBase> Clone() const override { return nullptr; }
};

class GoalStatusWidgetTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    StepFrames(1);
    // SetPopupMode depends on the play mode of the current level, so one record must exist and
    // currentIndex must point at it. The records are replaced after a first frame has run for the
    // store.
    levels->records.assign(1, LevelRecord());
    levels->currentIndex = 0;
    engine::GameObject* object = engine::GameObject::Create("Goal widget");
    // Inactive while its references are filled in, so the widget does not start with half of them
    // empty.
    object->SetActive(false);
    widget = object->AddComponent<GoalStatusWidget>();
    auto image = [&](const char* name) {
      return engine::GameObject::Create(name, object)->AddComponent<engine::ui::Image>();
    };
    widget->ProgressFill = image("Progress");
    widget->PreviewFill = image("Preview");
    widget->Icon = image("Icon");
    widget->AmountText = engine::GameObject::Create("Amount", object)->AddComponent<engine::ui::Text>();
    widget->AmountSuffixText = engine::GameObject::Create("Suffixed", object)->AddComponent<engine::ui::Text>();
    for (const char* name : {"Frame", "Glow"}) {
      auto* graphic = image(name);
      // The material is set before the UIMaterialInstance is added to the same object, so the
      // instance finds one to work from.
      graphic->SetMaterial(engine::Material::Create("goal"));
      widget->StateMaterials.emplace_back(graphic->GetGameObject().AddComponent<UIMaterialInstance>());
    }
    widget->CompletedSprite = engine::ui::Sprite::Create("goal/completed");
    widget->FailedSprite = engine::ui::Sprite::Create("goal/failed");
    goal.icon = engine::ui::Sprite::Create("goal/own");
  }

  std::string Icon() const { return widget->Icon->GetSprite()->Name(); }
  // Reads the property from the instance's own material. Tests ask both instances, since the state
  // has to reach every graphic in StateMaterials.
  float Flag(std::size_t i, const char* property) const { return widget->StateMaterials[i]->Material->GetFloat(property); }

  LevelStore* levels = nullptr;
  GoalStatusWidget* widget = nullptr;
  IconGoal goal;
};

TEST_F(GoalStatusWidgetTest, StateIconFlagsAmountAndFill) {
  struct Case {
    int start, current, required, mode;
    int (*evaluator)(const GoalBase&);
    const char* icon;
    float completed, failed;
    const char* amount;
    const char* suffixed;
    float fill;
  };
  const std::string suffix = hud_names::kGoalAmountSuffix;
  // The amount is required minus current, never below 0: 10 - 3 = 7, and 12 of 10 leaves 0. The
  // fill is (current - start) / (required - start), so the first row gives 3 / 10. Display mode 0
  // adds the suffix and mode 1 leaves it out. With ExactlyReached, going over the amount counts as
  // failed rather than completed.
  const Case cases[] = {
      {0, 3, 10, 0, &GoalBase::ReachedOrMore, "goal/own", 0.0f, 0.0f, "7", "7 left", 0.3f},
      {2, 10, 10, 0, &GoalBase::ReachedOrMore, "goal/completed", 1.0f, 0.0f, "0", "0 left", 1.0f},
      {0, 12, 10, 1, &GoalBase::ExactlyReached, "goal/failed", 0.0f, 1.0f, "0", "0", 1.2f},  // over: 0 left
      {4, 4, 4, 0, &GoalBase::ReachedOrMore, "goal/completed", 1.0f, 0.0f, "0", "0 left", 1.0f},  // required = start
      {4, 3, 4, 1, &GoalBase::ReachedOrMore, "goal/own", 0.0f, 0.0f, "1", "1", 0.0f},
  };
  for (const Case& c : cases) {
    goal.start = c.start;
    goal.current = c.current;
    goal.required = c.required;
    goal.displayMode = c.mode;
    goal.evaluator = c.evaluator;
    // Set to a value other than 0 so that the check at the end of the loop proves Show resets the
    // preview.
    widget->SetPreviewFill(0.7f);
    widget->Show(&goal);
    EXPECT_TRUE(widget->GetGameObject().ActiveSelf());
    EXPECT_EQ(Icon(), c.icon) << c.current;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(Flag(i, hud_names::kGoalCompletedProperty), c.completed) << c.current;
      EXPECT_EQ(Flag(i, hud_names::kGoalFailedProperty), c.failed) << c.current;
    }
    EXPECT_EQ(widget->AmountText->GetText(), c.amount);
    EXPECT_EQ(widget->AmountSuffixText->GetText(), c.suffixed);
    // The over-full row works out to 1.2, but the image's fill stops at 1.
    EXPECT_FLOAT_EQ(widget->ProgressFill->FillAmount(), std::min(c.fill, 1.0f));
    EXPECT_EQ(widget->PreviewFill->FillAmount(), 0.0f);
  }
  // With required equal to start the quotient would be 0 / 0, so the result depends on whether the
  // amount is reached: 4 of 4 is full, 3 of 4 is empty.
  EXPECT_FLOAT_EQ(GoalStatusWidget::ProgressOf(4, 4, 4), 1.0f);
  EXPECT_FLOAT_EQ(GoalStatusWidget::ProgressOf(4, 3, 4), 0.0f);
  EXPECT_FLOAT_EQ(GoalStatusWidget::ProgressOf(0, 5, 10), 0.5f);
}

TEST_F(GoalStatusWidgetTest, AMissingGoalHidesTheWidgetAndKeepsThePreviousOne) {
  goal.required = 5;
  widget->Show(&goal);
  // A null goal only hides the widget. Goal still points at the earlier one, so Reveal can bring
  // the widget back without another Show.
  widget->Show(nullptr);
  EXPECT_FALSE(widget->GetGameObject().ActiveSelf());
  EXPECT_EQ(widget->Goal, &goal);
  widget->Reveal();
  EXPECT_TRUE(widget->GetGameObject().ActiveSelf());
  widget->SetRemaining(3);
  EXPECT_EQ(widget->AmountSuffixText->GetText(), "3" + std::string(hud_names::kGoalAmountSuffix));
}

TEST_F(GoalStatusWidgetTest, PopupAndBoardModes) {
  struct Case {
    bool popup;
    int layoutMode;
    bool icon, plain, suffixed;
  };
  // Popup mode shows the plain amount without the icon, whatever the level's play mode. Board mode
  // shows the icon, and adds the suffixed amount only when the play mode is 1.
  const Case cases[] = {
      {true, 1, false, true, false}, {true, 0, false, true, false},
      {false, 1, true, false, true}, {false, 0, true, false, false},
  };
  for (const Case& c : cases) {
    levels->records[0]->layout.playMode = c.layoutMode;
    widget->SetPopupMode(c.popup);
    EXPECT_EQ(widget->Icon->GetGameObject().ActiveSelf(), c.icon);
    EXPECT_EQ(widget->AmountText->GetGameObject().ActiveSelf(), c.plain);
    EXPECT_EQ(widget->AmountSuffixText->GetGameObject().ActiveSelf(), c.suffixed);
  }
  // It starts in board mode.
  levels->records[0]->layout.playMode = 1;
  // Popup mode is chosen before the widget's first frame, and that frame puts it back into board
  // mode. Code that wants popup mode therefore has to set it after the start.
  widget->SetPopupMode(true);
  widget->GetGameObject().SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(widget->Icon->GetGameObject().ActiveSelf());
  EXPECT_TRUE(widget->AmountSuffixText->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore::testing
