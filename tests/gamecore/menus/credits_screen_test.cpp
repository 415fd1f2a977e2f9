// CreditsScreen over the title menu and the pause menu's settings view: one scene and one
// context per open, the 31 texts in their order, the start a frame later, and the back action
// that closes them without opening the title's Back page.
#include "tests/gamecore/menus/pause_menu_fixture.h"

#include "gamecore/foundation/localization.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/credits_screen.h"

namespace gamecore::testing {
namespace {

class CreditsScreenTest : public PauseMenuFixture {
 protected:
  int CreditsScenes() const {
    int count = 0;
    for (std::size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
      count += engine::SceneManager::GetSceneAt(i).Name() == menu_names::kCreditsScene ? 1 : 0;
    }
    return count;
  }
};

TEST_F(CreditsScreenTest, TheListHoldsTheFixedCreditsInOrderAndStartsAFrameLater) {
  CreditsScreen::Open();
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
  ScrollingTextList* list = CreditsScreen::Instance()->list.Get();
  EXPECT_FALSE(list->running);
  std::vector<std::string> texts;
  const engine::Transform& content = list->content->GetTransform();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    const engine::GameObject& entry = content.GetChild(i).GetGameObject();
    if (const auto* heading = entry.GetComponent<CreditsHeadingRow>()) texts.push_back(heading->text->GetText());
    if (const auto* pair = entry.GetComponent<CreditsPairRow>()) {
      texts.push_back(pair->label->GetText());
      texts.push_back(pair->value->GetText());
    }
  }
  // Four headings and twenty pairs: every one of the 31 texts, some more than once.
  EXPECT_EQ(content.ChildCount(), 2u + 4u + 20u + 3u);
  ASSERT_EQ(texts.size(), 44u);
  EXPECT_EQ(texts[0], CreditsScreen::FixedHeadings()[0]);
  EXPECT_EQ(texts[1], Localization::Get(std::string(CreditsScreen::LabelKeys()[0])));
  EXPECT_EQ(texts[2], CreditsScreen::Values()[0]);
  EXPECT_EQ(texts[4], CreditsScreen::Values()[1]);  // label 2 with value 2
  EXPECT_EQ(texts[27], CreditsScreen::FixedHeadings()[1]);
  EXPECT_EQ(texts[30], CreditsScreen::FixedHeadings()[2]);
  EXPECT_EQ(texts[37], Localization::Get(std::string(CreditsScreen::HeadingKey())));
  EXPECT_EQ(texts[43], CreditsScreen::Values()[9]);
  EXPECT_FLOAT_EQ(list->speed, 0.025f);
  Frame();
  EXPECT_TRUE(list->running);
}

TEST_F(CreditsScreenTest, TwoOpensBeforeTheSceneStartsLoadOneSceneAndPushOneContext) {
  CreditsScreen::Open();
  CreditsScreen::Open();
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
  EXPECT_EQ(CreditsScenes(), 1);
  CreditsScreen::Close();
  EXPECT_NE(InputContextStack::GetCurrent(), InputContext::Credits);
  TW_STEP_UNTIL(CreditsScreen::Instance() == nullptr, 60);
  EXPECT_EQ(CreditsScenes(), 0);
  // Closed, a second close does nothing; a new open works.
  CreditsScreen::Close();
  CreditsScreen::Open();
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
}

TEST_F(CreditsScreenTest, EscapeClosesTheCreditsAndTheTitleStaysOnItsPage) {
  menu->ClickButton(static_cast<std::int32_t>(MenuPage::Settings));
  Frame();
  ASSERT_EQ(menu->CurrentPage(), MenuPage::Settings);
  Press(InputKey::C);
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Credits);
  Press(InputKey::Escape);
  EXPECT_NE(InputContextStack::GetCurrent(), InputContext::Credits);
  TW_STEP_UNTIL(CreditsScreen::Instance() == nullptr, 60);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::Settings);
  // The title reads its input again.
  StepFrames(10);
  Press(InputKey::Escape);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::BackPage);
}

TEST_F(CreditsScreenTest, TheEndOfTheListClosesTheCredits) {
  CreditsScreen::Open();
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
  CreditsScreen::Instance()->list->speed = 10.0f;
  Frame();
  Frame();
  TW_STEP_UNTIL(CreditsScreen::Instance() == nullptr, 400);
  EXPECT_NE(InputContextStack::GetCurrent(), InputContext::Credits);
}

}  // namespace
}  // namespace gamecore::testing
