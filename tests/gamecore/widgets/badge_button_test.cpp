// Tests of the badge button: its hidden start, show and hide with the mark, the child reorder.
#include "gamecore/widgets/badge_button.h"

#include "gamecore/widgets/stateful_button_wrappers.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Builds both button variants around the same kind of badge child and checks when the badge shows,
// what text it holds and which child a reorder moves. Build fills the button's fields while the
// object is inactive, so that activating it runs the wake step with them in place. It also points
// the fixture's badge field at the new child, so a test can look through that field only at the
// button built last.
class BadgeButtonTest : public WidgetTest {
 protected:
  template <class B>
  B* Build() {
    engine::GameObject* object = RectObject("Button");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::ui::Image>();
    badge = engine::GameObject::Create("Count", object);
    auto* text = badge->AddComponent<engine::ui::Text>();
    // Preset so that the empty text expected after the wake proves that the wake cleared it.
    text->SetText("9");
    auto* button = object->AddComponent<B>();
    button->TargetImage = image;
    button->BadgeObject = badge;
    button->BadgeText = text;
    object->SetActive(true);
    return button;
  }
  engine::GameObject* badge = nullptr;
};

TEST_F(BadgeButtonTest, TheBadgeStartsHiddenAndFollowsTheMarkInBothVariants) {
  // Reads the fixture's badge field, so each call must directly follow the Build of its own
  // button.
  auto check = [&](auto* button) {
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(button->BadgeText->GetText(), "");
    button->ShowBadge("");
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(button->Marked);
    EXPECT_EQ(button->BadgeText->GetText(), "");
    button->ShowBadge("3");
    EXPECT_EQ(button->BadgeText->GetText(), "3");
    // A deselect event leaves the badge alone (only the wake step hides it).
    auto e = Base();
    button->OnDeselect(e);
    EXPECT_TRUE(badge->ActiveSelf());
    button->HideBadge();
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FALSE(button->Marked);
    EXPECT_EQ(button->BadgeText->GetText(), "");
  };
  check(Build<BadgeButton>());
  check(Build<StatefulButtonWrappers>());
}

// The Count child sits at index 0, so the two namesakes start at 1 and 2. Moving the first to 0
// pushes Count to 1 and leaves the second at 2.
TEST_F(BadgeButtonTest, ReorderMovesOnlyTheFirstChildOfTheName) {
  BadgeButton* button = Build<BadgeButton>();
  engine::GameObject& own = button->GetGameObject();
  engine::GameObject* first = engine::GameObject::Create(kBadgeReorderChild, &own);
  engine::GameObject* second = engine::GameObject::Create(kBadgeReorderChild, &own);
  button->SiblingIndex = 0;
  button->ReorderNamedChild();
  EXPECT_EQ(first->SiblingIndex(), 0u);
  EXPECT_EQ(second->SiblingIndex(), 2u);
  // No child of that name: nothing moves.
  first->SetName("Other");
  second->SetName("Other");
  button->SiblingIndex = 2;
  button->ReorderNamedChild();
  EXPECT_EQ(first->SiblingIndex(), 0u);
}

}  // namespace
}  // namespace gamecore::testing
