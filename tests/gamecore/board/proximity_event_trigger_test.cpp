// ProximityEventTrigger: firing once on its own tile or on a placement close by.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::MakeTile;
using ProximityEventTriggerTest = gamecore::testing::GameTest;

// fires is shared because a Counted is returned by value while the listener goes on counting: both
// hold the same int, wherever the struct ends up. The subscription stays with the trigger it
// listens to.
struct Counted {
  ProximityEventTrigger* trigger;
  std::shared_ptr<int> fires;
  engine::Subscription subscription;
};

Counted MakeTrigger(engine::GameObject* object) {
  Counted c{object->AddComponent<ProximityEventTrigger>(), std::make_shared<int>(0), {}};
  auto fires = c.fires;
  c.subscription = c.trigger->triggered.Subscribe(engine::Event<>::Listener::Lambda([fires] { ++*fires; }));
  return c;
}

// The trigger stands at the origin and the limit is strict: 25 + 4 + 1 = 30 does not fire, 25 + 4
// + 0.81 = 29.81 does. The far tile has to come first, since a trigger that has fired is done.
TEST_F(ProximityEventTriggerTest, APlacementCloserThanTheDistanceFiresOnce) {
  Counted t = MakeTrigger(engine::GameObject::Create("Trigger"));
  HexTile* far = MakeTile({0, 0});
  far->GetTransform().SetPosition({5.0f, 2.0f, 1.0f});  // squared distance exactly 30
  ASSERT_EQ(far->GetTransform().Position().SqrMagnitude(), 30.0f);
  GameplayEventHub::TilePlaced().Raise(far);
  EXPECT_EQ(*t.fires, 0);
  HexTile* near = MakeTile({0, 1});
  near->GetTransform().SetPosition({5.0f, 2.0f, 0.9f});  // squared distance 29.81
  GameplayEventHub::TilePlaced().Raise(near);
  EXPECT_EQ(*t.fires, 1);
  EXPECT_TRUE(t.trigger->fired);
  GameplayEventHub::TilePlaced().Raise(near);
  EXPECT_EQ(*t.fires, 1);
  EXPECT_EQ(GameplayEventHub::TilePlaced().ListenerCount(), 0u);  // it stopped listening
}

TEST_F(ProximityEventTriggerTest, ATriggerOnATileWaitsForItsOwnTile) {
  HexTile* own = MakeTile({0, 0});
  // The component goes on the tile's own object; that makes the trigger wait for this tile, so the
  // neighbour's placement is ignored.
  Counted t = MakeTrigger(&own->GetGameObject());
  HexTile* neighbour = MakeTile({1, 0});
  GameplayEventHub::TilePlaced().Raise(neighbour);
  EXPECT_EQ(*t.fires, 0);
  // The neighbouring cell centre is about 34.6 units away; a trigger on a cell centre does
  // not react to it either way.
  EXPECT_GT(HexGridRegistry::CellToWorld({1, 0}).SqrMagnitude(), ProximityEventTrigger::kTriggerDistanceSquared);
}

TEST_F(ProximityEventTriggerTest, AllTriggersListsEnabledTriggersOnly) {
  Counted a = MakeTrigger(engine::GameObject::Create("A"));
  Counted b = MakeTrigger(engine::GameObject::Create("B"));
  ASSERT_EQ(ProximityEventTrigger::AllTriggers().size(), 2u);
  a.trigger->SetEnabled(false);
  ASSERT_EQ(ProximityEventTrigger::AllTriggers().size(), 1u);
  EXPECT_EQ(ProximityEventTrigger::AllTriggers()[0].Get(), b.trigger);
  // Disabling takes a trigger out of the list and enabling adds it at the end, so a, which was
  // created first, is now at index 1.
  a.trigger->SetEnabled(true);
  EXPECT_EQ(ProximityEventTrigger::AllTriggers()[1].Get(), a.trigger);
}

TEST_F(ProximityEventTriggerTest, ARestoredFiredTriggerNeverRaises) {
  Counted t = MakeTrigger(engine::GameObject::Create("Trigger"));
  // The second field is the fired flag. It is set before any placement, so the raise below must
  // not count, and the state reads back unchanged.
  t.trigger->SetState({2, true});
  GameplayEventHub::TilePlaced().Raise(MakeTile({0, 0}));
  EXPECT_EQ(*t.fires, 0);
  EXPECT_EQ(t.trigger->GetState(), (ProximityTriggerState{2, true}));
}

TEST_F(ProximityEventTriggerTest, TheMarkerShowsOnlyInTheEditor) {
  AssetRegistry* registry = engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>();
  registry->triggerMarkerPrefab =
      engine::PrefabRegistry::Register("Test/TriggerMarker", [] { return engine::GameObject::Create("Marker"); });
  ProximityEventTrigger* playing = engine::GameObject::Create("Playing")->AddComponent<ProximityEventTrigger>();
  // The marker is made, or not, by the first frame after the component is added, so the prefab has
  // to be registered, and editing set, before that step.
  StepFrames(1);
  EXPECT_FALSE(playing->marker.IsAlive());
  engine::GameObject::Create("Session")->AddComponent<SessionController>()->editing = true;
  ProximityEventTrigger* editing = engine::GameObject::Create("Editing")->AddComponent<ProximityEventTrigger>();
  StepFrames(1);
  ASSERT_TRUE(editing->marker.IsAlive());
  EXPECT_EQ(editing->marker->GetTransform().LocalPosition().y, ProximityEventTrigger::kMarkerHeight);
  // A copy of the reference, because the trigger that holds the original is destroyed below; the
  // frame after Destroy is what takes both away.
  const engine::Ref<engine::GameObject> marker = editing->marker;
  engine::Runtime::Current().Destroy(&editing->GetGameObject());
  StepFrames(1);
  EXPECT_FALSE(marker.IsAlive());
}

}  // namespace
}  // namespace gamecore
