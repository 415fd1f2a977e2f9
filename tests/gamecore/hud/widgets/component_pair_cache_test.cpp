// Tests of the component cache: what it finds at wake and the refresh its handlers ask for.
#include "gamecore/hud/widgets/component_pair_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/event_data.h"
#include "gamecore/menus/registered_ui_refresher.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// The tests put a cache on bare objects and watch what it does at wake and on UI events. Adding a
// component to an active object wakes it at once, so a slot that must be set beforehand needs an
// inactive object. The event handlers are judged from outside: a RegisteredUiRefresher on another
// object links its button upward to a candidate that is active, and the link changes when a
// handler asks for a refresh.
class ComponentPairCacheTest : public GameTest {};

TEST_F(ComponentPairCacheTest, WakeFillsEmptySlotsFromItsObjectAndKeepsSetOnes) {
  engine::GameObject* object = engine::GameObject::Create("Entry");
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* cache = object->AddComponent<ComponentPairCache>();
  EXPECT_EQ(cache->cachedButton.Get(), button);
  EXPECT_EQ(cache->cachedTextSlots.Get(), nullptr);  // none on the object: left as it was

  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* otherButton = other->AddComponent<engine::ui::Button>();
  engine::GameObject* second = engine::GameObject::Create("Second");
  // Inactive, so the cache's wake waits for SetActive(true). On an active object wake would run
  // before the slot is set, and the assignment would then hide whatever wake had found.
  second->SetActive(false);
  second->AddComponent<engine::ui::Button>();
  auto* kept = second->AddComponent<ComponentPairCache>();
  kept->cachedButton = otherButton;
  second->SetActive(true);
  EXPECT_EQ(kept->cachedButton.Get(), otherButton);
}

TEST_F(ComponentPairCacheTest, EachHandlerRefreshesTheRegisteredRefreshers) {
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  auto* preferred = hidden->AddComponent<engine::ui::Button>();
  hidden->SetActive(false);
  auto* fallback = engine::GameObject::Create("Shown")->AddComponent<engine::ui::Button>();
  engine::GameObject* linked = engine::GameObject::Create("Linked");
  auto* button = linked->AddComponent<engine::ui::Button>();
  auto* refresher = linked->AddComponent<RegisteredUiRefresher>();
  // Order matters: the first active candidate wins. With "Hidden" inactive the link goes to the
  // fallback, which is the starting point asserted below.
  refresher->UpCandidates = {preferred, fallback};
  RegisteredUiRefresher::RefreshAll();
  ASSERT_EQ(button->GetNavigation().selectOnUp.Get(), fallback);

  // This object has neither a button nor a refresher, so a changed link on "Linked" shows that the
  // refresh goes beyond the cache's own object.
  auto* cache = engine::GameObject::Create("Entry")->AddComponent<ComponentPairCache>();
  engine::ui::PointerEventData pointer(nullptr);
  engine::ui::BaseEventData base(nullptr);
  const std::function<void()> handlers[] = {[&] { cache->OnPointerClick(pointer); }, [&] { cache->OnSelect(base); },
                                            [&] { cache->OnSubmit(base); }};
  // Each round starts from the fallback link and goes through both states, so a handler that did
  // nothing would fail at the first expectation.
  for (const auto& handler : handlers) {
    hidden->SetActive(true);
    handler();
    EXPECT_EQ(button->GetNavigation().selectOnUp.Get(), preferred);
    hidden->SetActive(false);
    handler();
    EXPECT_EQ(button->GetNavigation().selectOnUp.Get(), fallback);
  }
}

}  // namespace
}  // namespace gamecore::testing
