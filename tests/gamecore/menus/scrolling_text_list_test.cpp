// ScrollingTextList: entries from their prefabs, the scroll on unscaled time and the one
// completion after the end delay.
#include <gtest/gtest.h>

#include "content/menus/credits_ui.h"
#include "content/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/scrolling_text_list.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

class ScrollingTextListTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    {
      engine::Runtime::BuildScope build;
      CreditsScreen* screen = content::BuildCreditsScreen(nullptr);
      // The screen stays out of it (it would fill and start the list): only the list is tested.
      screen->SetEnabled(false);
      list = screen->list.Get();
    }
    bar = list->scrollbar.Get();
    list->Completed.Add(engine::Delegate<void()>::Lambda([this] { ++completions; }));
  }
  ScrollingTextList* list = nullptr;
  engine::ui::Scrollbar* bar = nullptr;
  int completions = 0;
};

TEST_F(ScrollingTextListTest, SpacersKeepThePrefabsHeightForANegativeOneAndTakeAnyOther) {
  const float own = list->AddSpacer(-1.0f)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y;
  EXPECT_EQ(list->AddSpacer(1600.0f)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y, 1600.0f);
  EXPECT_EQ(list->AddSpacer(0.0f)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y, 0.0f);
  EXPECT_GT(own, 0.0f);
  engine::GameObject* pair = list->AddPair("label", "value");
  EXPECT_EQ(pair->GetComponent<CreditsPairRow>()->value->GetText(), "value");
  const engine::Transform& content = list->content->GetTransform();
  EXPECT_EQ(&content.GetChild(content.ChildCount() - 1).GetGameObject(), pair);
}

TEST_F(ScrollingTextListTest, ItScrollsOnUnscaledTimeAndCompletesOnceTheEndDelayAfterTheBottom) {
  list->SetDuration(1.0f);  // one unit a second
  list->Restart();
  engine::Time::SetTimeScale(0.0f);
  StepFrames(30, 0.01);  // 0.3 s
  EXPECT_NEAR(bar->Value(), 0.7f, 1e-4f);
  StepUntil([&] { return bar->Value() == 0.0f; }, 100, "the bottom", 0.01);
  // The frame that reached the bottom counted toward the delay already.
  EXPECT_EQ(completions, 0);
  StepFrames(239, 0.01);  // 2.4 s of the delay in all
  EXPECT_EQ(completions, 0);
  StepFrames(15, 0.01);
  EXPECT_EQ(completions, 1);
  StepFrames(400, 0.01);
  EXPECT_EQ(completions, 1);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScrollingTextListTest, NothingMovesBeforeItRuns) {
  list->SetSpeed(0.5f);
  StepFrames(30, 0.1);
  EXPECT_EQ(bar->Value(), 1.0f);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace gamecore::testing
