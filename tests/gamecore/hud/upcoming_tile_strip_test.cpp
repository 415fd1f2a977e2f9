// UpcomingTileStrip: pushes into empty slots, the shift when the last visible slot is taken, a
// push of a destroyed tile, placeholders in the hidden slots, and lifeless copies of kind-0 and
// kind-8 tiles that keep their visuals and join no registry.
#include "gamecore/hud/upcoming_tile_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/board/tile_factory_prefabs.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/presentation/components/tw_tile_visual_marker.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Pushes spawned tiles into a strip of four slots, three of them visible, and checks where each
// copy lands and what it is made of. The fixture sets up a session, one level record and a
// configured factory before the strip, and the tests then read the slots back as lists of child
// names. Copies have the names of their source tiles, which is what makes those lists comparable.
// The tests cover the order of shifting, the hidden slot's placeholders, and the components and
// layer of the copies.
constexpr int kPreviewLayer = 12;

class UpcomingTileStripTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Layers::SetLayerName(kPreviewLayer, hud_names::kTilePreviewLayer);
    engine::GameObject::Create("Session")->AddComponent<SessionController>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    // One default record makes currentIndex 0 a valid index before any tile is spawned.
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    strip = engine::GameObject::Create("Strip")->AddComponent<UpcomingTileStrip>();
    for (int i = 0; i < 4; ++i) strip->Slots.emplace_back(engine::GameObject::Create("Slot " + std::to_string(i)));
    // With four slots this leaves indexes 0 to 2 for pushes and index 3 as the hidden slot.
    strip->VisibleCount = 3;
  }
  // A spawned tile with a visual part of its own: a marked child with a renderer and a collider.
  engine::GameObject* Tile(const std::string& name, int kind = 2) {
    engine::GameObject* tile = factory->SpawnTile(kind);
    tile->SetName(name);
    engine::GameObject* visual = engine::GameObject::Create("Visual", tile);
    // The marker is how the copy test finds this part again inside a copy. The collider added
    // below is there to be missing from the copy.
    visual->AddComponent<TWTileVisualMarker>();
    visual->AddComponent<engine::MeshRenderer>()->materials = {"Tile" + name};
    visual->AddComponent<engine::Collider>();
    return tile;
  }
  // What each slot holds, "a b" per slot.
  std::vector<std::string> Contents() const {
    std::vector<std::string> slots;
    for (const auto& slot : strip->Slots) {
      std::string names;
      // The space goes in only before a second or later child, so an empty slot gives "" and one
      // child gives its bare name.
      for (const engine::GameObject* child : slot->Children()) names += (names.empty() ? "" : " ") + child->Name();
      slots.push_back(names);
    }
    return slots;
  }

  LevelStore* levels = nullptr;
  TileFactory* factory = nullptr;
  UpcomingTileStrip* strip = nullptr;
};

TEST_F(UpcomingTileStripTest, PushesFillTheFrontAndShiftOnceTheLastVisibleSlotIsTaken) {
  engine::GameObject* a = Tile("a");
  engine::GameObject* b = Tile("b");
  engine::GameObject* c = Tile("c");
  strip->PushTile(a);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "", "", ""}));
  strip->PushTile(b);
  strip->PushTile(c);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "b", "c", ""}));
  // The slot at index 2 holds c, so a leaves the front, b and c each move down by one, and d lands
  // in the freed index 2.
  strip->PushTile(Tile("d"));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"b", "c", "d", ""}));
  // A shifted copy stands at its new slot's origin.
  EXPECT_EQ(strip->Slots[0]->Child(0)->GetTransform().LocalPosition(), engine::Vector3());
  // A destroyed tile only shifts.
  const engine::Ref<engine::GameObject> gone(Tile("gone"));
  // The reference was taken before this call, so the push below goes through it and not through a
  // raw pointer kept across the destruction.
  runtime().DestroyImmediate(gone.Get());
  // Index 2 holds d, so the shift still happens, but there is nothing to copy into the freed slot:
  // b, c, d becomes c, d and an empty slot.
  strip->PushTile(gone.Get());
  EXPECT_EQ(Contents(), (std::vector<std::string>{"c", "d", "", ""}));
  strip->PushTile(nullptr);  // the last visible slot is empty: no shift
  EXPECT_EQ(Contents(), (std::vector<std::string>{"c", "d", "", ""}));
  StepFrames(1);  // the copies shifted out are gone
  // The held copy is the one in the front slot, here c.
  EXPECT_EQ(strip->HeldTileCopy(), &strip->Slots[0]->Child(0)->GetTransform());
}

TEST_F(UpcomingTileStripTest, HiddenSlotsHoldPlaceholdersAndNeverTakePushes) {
  strip->ResetSlots();
  EXPECT_FALSE(strip->Slots[3]->ActiveSelf());
  EXPECT_EQ(strip->Slots[3]->ChildCount(), 1u);
  strip->ResetSlots();
  // A second reset adds another placeholder beside the first, so the count goes from 1 to 2.
  EXPECT_EQ(strip->Slots[3]->ChildCount(), 2u);
  EXPECT_EQ(Contents()[0], "");
  // Four pushes into three visible slots cause one shift, so d ends at index 2 while the hidden
  // slot keeps just its two placeholders.
  for (const char* name : {"a", "b", "c", "d"}) strip->PushTile(Tile(name));
  EXPECT_EQ(Contents()[2], "d");
  EXPECT_EQ(strip->Slots[3]->ChildCount(), 2u);
  // Every slot taken and the last visible one holding two: a push neither shifts nor adds.
  strip->PutCopy(*Tile("extra"), *strip->Slots[2].Get());
  // The snapshot covers all four slots, so a shift in the front ones would show up as well as an
  // addition to the last visible one.
  const auto before = Contents();
  strip->PushTile(Tile("e"));
  EXPECT_EQ(Contents(), before);
}

TEST_F(UpcomingTileStripTest, CopiesKeepTheVisualsOnThePreviewLayerAndJoinNothing) {
  engine::GameObject* building = Tile("building", 0);
  engine::GameObject* power = Tile("power", 8);
  // Makes sure the source really has a power component; otherwise its absence from the copy would
  // prove nothing.
  ASSERT_NE(power->GetComponentInChildren<TilePowerBase>(true), nullptr);
  // The sizes are taken after both source tiles exist, so whatever those registered is already
  // counted and any later growth would come from the copies.
  const std::size_t tiles = HexGridRegistry::GetTiles().size();
  const std::size_t powers = TilePowerBase::AllPowers().size();
  const std::size_t slots = GoalSlot::AllSlots().size();
  const std::size_t hosts = UpgradeHost::HostRegistry().size();
  strip->PushTile(building);
  strip->PushTile(power);
  // Fills the hidden slot, so that the loop below can hold a placeholder to the same rules as the
  // two copies.
  strip->ResetSlots();
  // The frames give late registration a chance to happen before the registries are counted again.
  StepFrames(2);
  EXPECT_EQ(HexGridRegistry::GetTiles().size(), tiles);
  EXPECT_EQ(TilePowerBase::AllPowers().size(), powers);
  EXPECT_EQ(GoalSlot::AllSlots().size(), slots);
  EXPECT_EQ(UpgradeHost::HostRegistry().size(), hosts);
  // Index 2 is left out because two pushes do not reach it.
  for (engine::GameObject* slot : {strip->Slots[0].Get(), strip->Slots[1].Get(), strip->Slots[3].Get()}) {
    ASSERT_EQ(slot->ChildCount(), 1u);
    const engine::GameObject* copy = slot->Child(0);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponentInChildren<HexTile>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<TileRewards>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<GoalSlot>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<TileFeature>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<UpgradeHost>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<TilePowerBase>(true), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<engine::Collider>(true), nullptr);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vector3());
    // Walks the whole hierarchy with an explicit stack, since each object has a layer of its own
    // and a child left on another layer would not show at the root.
    std::vector<const engine::GameObject*> stack{copy};
    while (!stack.empty()) {
      const engine::GameObject* o = stack.back();
      stack.pop_back();
      EXPECT_EQ(o->Layer(), kPreviewLayer) << o->Path();
      for (const engine::GameObject* child : o->Children()) stack.push_back(child);
    }
  }
  for (engine::GameObject* slot : {strip->Slots[0].Get(), strip->Slots[1].Get()}) {
    const auto* marker = slot->Child(0)->GetComponentInChildren<TWTileVisualMarker>(false);
    ASSERT_NE(marker, nullptr);
    // Tile() sets no scale on the visual, so the half size comes from the copying.
    EXPECT_EQ(marker->GetTransform().LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    const auto* renderer = marker->GetGameObject().GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->materials.size(), 1u);
  }
  // Tile() adds a single renderer, so the second one must come from the spawned tile itself: the
  // copy keeps more than the marked part.
  EXPECT_GE(strip->Slots[0]->Child(0)->GetComponentsInChildren<engine::Renderer>(true).size(), 2u);
}

}  // namespace
}  // namespace gamecore::testing
