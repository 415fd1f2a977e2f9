// RegisteredUiRefresher: first usable candidates, explicit links, the registry and its lifecycle.
#include "gamecore/menus/registered_ui_refresher.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Checks how RegisteredUiRefresher turns lists of candidate buttons into explicit navigation
// links. Candidate makes the possible targets and Linked makes a selectable that carries a
// refresher. A test fills the refresher's lists, triggers a refresh and reads the links back from
// the button. The links are a snapshot, so showing or hiding a candidate has no effect until the
// next refresh. The registry is static and shared, so tests that count its entries need it to
// start out empty.
class RegisteredUiRefresherTest : public GameTest {
 protected:
  engine::ui::Button* Candidate(const char* name, bool active) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* button = object->AddComponent<engine::ui::Button>();
    object->SetActive(active);
    return button;
  }
  // A selectable with a refresher on its object.
  RegisteredUiRefresher* Linked(const char* name, engine::ui::Button** button = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* selectable = object->AddComponent<engine::ui::Button>();
    if (button != nullptr) *button = selectable;
    // The object is active, so the component wakes at once. The refresher is therefore registered
    // when this returns, before the caller has filled its lists.
    return object->AddComponent<RegisteredUiRefresher>();
  }
};

TEST_F(RegisteredUiRefresherTest, EachDirectionLeadsToTheFirstCandidateActiveInTheHierarchy) {
  auto* a = Candidate("A", false);
  auto* b = Candidate("B", true);
  auto* c = Candidate("C", true);
  b->SetInteractable(false);  // interactable does not matter
  engine::ui::Button* button = nullptr;
  RegisteredUiRefresher* refresher = Linked("Linked", &button);
  // Up has to pass over the hidden A and stop at B, although C is active too. Down holds only A
  // and so ends up with no link.
  refresher->UpCandidates = {a, b, c};
  refresher->DownCandidates = {a};
  refresher->RightCandidates = {c};
  engine::ui::Navigation before = button->GetNavigation();
  // Set beforehand to show that a refresh replaces the mode and the four links but keeps the other
  // navigation settings.
  before.wrapAround = true;
  button->SetNavigation(before);
  RegisteredUiRefresher::RefreshAll();
  const engine::ui::Navigation& links = button->GetNavigation();
  EXPECT_EQ(links.mode, engine::ui::Navigation::Mode::Explicit);
  EXPECT_TRUE(links.wrapAround);
  EXPECT_EQ(links.selectOnUp.Get(), b);
  EXPECT_EQ(links.selectOnDown.Get(), nullptr);  // every down candidate hidden
  EXPECT_EQ(links.selectOnLeft.Get(), nullptr);  // no candidates at all
  EXPECT_EQ(links.selectOnRight.Get(), c);

  a->GetGameObject().SetActive(true);
  EXPECT_EQ(button->GetNavigation().selectOnUp.Get(), b);  // nothing changes until a refresh
  // A stands before B in the up list, so once it is visible it takes the link over. Down changes
  // from no link to A.
  RegisteredUiRefresher::RefreshAll();
  EXPECT_EQ(button->GetNavigation().selectOnUp.Get(), a);
  EXPECT_EQ(button->GetNavigation().selectOnDown.Get(), a);

  // A candidate inside a hidden parent is not active in the hierarchy; a destroyed one is missing.
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  a->GetGameObject().SetParent(parent);
  // A's own active flag stays on and only its parent is off, so a check of that flag alone would
  // wrongly accept it. With B destroyed as well, C is the one left.
  parent->SetActive(false);
  engine::Runtime::Current().Destroy(&b->GetGameObject());
  StepFrames(1);
  RegisteredUiRefresher::RefreshAll();
  EXPECT_EQ(button->GetNavigation().selectOnUp.Get(), c);
}

TEST_F(RegisteredUiRefresherTest, FirstUsableOfAMissingOrEmptyListIsNone) {
  EXPECT_EQ(RegisteredUiRefresher::FirstUsable(nullptr), nullptr);
  const RegisteredUiRefresher::Candidates empty;
  EXPECT_EQ(RegisteredUiRefresher::FirstUsable(&empty), nullptr);
  // A default reference points at nothing, which is how a list entry looks once its object is
  // gone. It must be skipped without being dereferenced.
  const RegisteredUiRefresher::Candidates dead = {engine::Ref<engine::ui::Selectable>()};
  EXPECT_EQ(RegisteredUiRefresher::FirstUsable(&dead), nullptr);
}

TEST_F(RegisteredUiRefresherTest, ARefresherWithoutASelectableDoesNothingWhenApplied) {
  auto* target = Candidate("Target", true);
  auto* refresher = engine::GameObject::Create("Plain")->AddComponent<RegisteredUiRefresher>();
  refresher->UpCandidates = {target};
  EXPECT_NO_THROW(refresher->Apply());
  EXPECT_NO_THROW(RegisteredUiRefresher::RefreshAll());
  // The candidate is still found. Only the step that writes it has no selectable to write to.
  EXPECT_EQ(refresher->Up(), target);
}

TEST_F(RegisteredUiRefresherTest, RegistersAtWakeOnceInOrderAppliesAtStartAndLeavesAtDestroy) {
  auto* target = Candidate("Target", true);
  engine::ui::Button* firstButton = nullptr;
  RegisteredUiRefresher* first = Linked("First", &firstButton);
  RegisteredUiRefresher* second = Linked("Second");
  // The list is filled after the refresher woke but before its first frame, which is why the links
  // are applied at start and not at wake.
  first->UpCandidates = {target};
  ASSERT_EQ(RegisteredUiRefresher::Registered().size(), 2u);
  EXPECT_EQ(RegisteredUiRefresher::Registered()[0].Get(), first);
  EXPECT_EQ(RegisteredUiRefresher::Registered()[1].Get(), second);
  first->Register();  // registered twice: once in the set
  EXPECT_EQ(RegisteredUiRefresher::Registered().size(), 2u);

  StepFrames(1);  // start applies the links once
  EXPECT_EQ(firstButton->GetNavigation().selectOnUp.Get(), target);

  // A hidden refresher stays registered and linked; a destroyed one leaves.
  first->GetGameObject().SetActive(false);
  EXPECT_EQ(RegisteredUiRefresher::Registered().size(), 2u);
  engine::Runtime::Current().Destroy(&second->GetGameObject());
  StepFrames(1);
  // Stops the test here if the count is wrong, since the next line indexes the list.
  ASSERT_EQ(RegisteredUiRefresher::Registered().size(), 1u);
  EXPECT_EQ(RegisteredUiRefresher::Registered()[0].Get(), first);
  // Leaving works by a direct call too, even while the refresher's object is hidden.
  first->Unregister();
  EXPECT_TRUE(RegisteredUiRefresher::Registered().empty());
}

TEST_F(RegisteredUiRefresherTest, TheTriggersHandlersRefreshEveryRefresher) {
  auto* target = Candidate("Target", false);
  engine::ui::Button* button = nullptr;
  Linked("Linked", &button)->LeftCandidates = {target};
  auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<RefreshAllTrigger>();
  target->GetGameObject().SetActive(true);
  // No frame passes between the change and the check, so the link can only come from the handler
  // and not from the refresher's start.
  trigger->OnShown();
  EXPECT_EQ(button->GetNavigation().selectOnLeft.Get(), target);
  target->GetGameObject().SetActive(false);
  trigger->OnChanged();
  EXPECT_EQ(button->GetNavigation().selectOnLeft.Get(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
