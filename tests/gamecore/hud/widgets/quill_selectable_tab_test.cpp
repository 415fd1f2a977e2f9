// Tests of the selectable tab: set non-interactable, its look follows while its engine button
// stays usable; the button is looked up once.
#include "gamecore/hud/widgets/quill_selectable_tab.h"

#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

using QuillSelectableTabTest = GameTest;

TEST_F(QuillSelectableTabTest, TheEngineButtonStaysInteractable) {
  engine::GameObject* object = engine::GameObject::Create("Tab");
  object->SetActive(false);
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* tab = object->AddComponent<QuillSelectableTab>();
  object->SetActive(true);  // the wake deselects, which caches the button
  EXPECT_TRUE(tab->buttonCached);
  EXPECT_EQ(tab->cachedButton.Get(), button);
  button->SetInteractable(false);
  tab->SetInteractable(false);
  EXPECT_FALSE(tab->IsInteractable());
  EXPECT_TRUE(button->Interactable());
}

TEST_F(QuillSelectableTabTest, WithoutAButtonNothingIsLookedUpAgain) {
  engine::GameObject* object = engine::GameObject::Create("Tab");
  auto* tab = object->AddComponent<QuillSelectableTab>();
  object->AddComponent<engine::ui::Button>();
  tab->SetInteractable(true);
  EXPECT_TRUE(tab->buttonCached);
  EXPECT_EQ(tab->cachedButton.Get(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
