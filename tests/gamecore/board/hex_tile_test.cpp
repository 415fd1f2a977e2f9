// HexTile on the board: registration while enabled, the one cell setter, the held test,
// clearing markers around a tile, attachments, the goal on destruction, pattern and fit
// queries, and the fields its record captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/side_pattern.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EffectStamps;
using gamecore::testing::MakeEffectSurface;
using gamecore::testing::MakeTile;
using HexTileTest = gamecore::testing::GameTest;

// Disabling takes the tile out of the registry at once, and enabling puts it back under the same
// cell. After Destroy the list is read only once a frame has been stepped.
TEST_F(HexTileTest, ATileIsRegisteredExactlyWhileEnabled) {
  HexTile* tile = MakeTile({2, 2});
  EXPECT_EQ(HexGridRegistry::GetTiles().size(), 1u);
  tile->SetEnabled(false);
  EXPECT_TRUE(HexGridRegistry::GetTiles().empty());
  EXPECT_TRUE(HexGridRegistry::IsCellFree({2, 2}));
  tile->SetEnabled(true);
  EXPECT_EQ(HexGridRegistry::TileAt({2, 2}).Get(), tile);
  runtime().Destroy(&tile->GetGameObject());
  StepFrames(1);
  EXPECT_TRUE(HexGridRegistry::GetTiles().empty());
}

TEST_F(HexTileTest, TheTileListWorksWithTheStandardAlgorithms) {
  MakeTile({0, 0});
  HexTile* second = MakeTile({4, 4});
  const auto tiles = HexGridRegistry::GetTiles();
  // Checked at compile time: forward iterators let an algorithm walk the list more than once,
  // which plain input iterators don't promise.
  static_assert(std::forward_iterator<decltype(tiles.begin())>);
  const auto found = std::find_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->X() == 4; });
  ASSERT_NE(found, tiles.end());
  EXPECT_EQ(found->Get(), second);
}

TEST_F(HexTileTest, TheCellSetterMovesTheIndexWithTheTile) {
  HexTile* first = MakeTile({0, 0});
  HexTile* second = MakeTile({1, 0});
  // Moving onto an occupied cell is accepted, so two tiles share (0, 0) from here on. The index
  // has to keep both: a lookup gives the one registered first, and the cell the second tile left
  // is free again.
  second->SetCell({0, 0});
  EXPECT_EQ(HexGridRegistry::TileAt({0, 0}).Get(), first);  // still first in registration order
  EXPECT_TRUE(HexGridRegistry::IsCellFree({1, 0}));
  // Once the first tile leaves, the lookup at (0, 0) falls to the second. That would fail if the
  // index remembered only one tile per cell.
  first->SetCell({5, 5});
  EXPECT_EQ(HexGridRegistry::TileAt({0, 0}).Get(), second);
  EXPECT_EQ(HexGridRegistry::TileAt({5, 5}).Get(), first);
  EXPECT_EQ(first->Cell(), HexCell(5, 5));
  // The transform follows only when synced.
  EXPECT_EQ(first->GetTransform().Position(), engine::Vector3::Zero());
  first->SyncTransformToCell();
  EXPECT_EQ(first->GetTransform().Position(), HexGridRegistry::CellToWorld({5, 5}));
}

// Null is a case of its own here: IsHeld gives false for it without a controller, true while the
// controller holds nothing, and false again once a tile is held.
TEST_F(HexTileTest, HeldMeansTheControllersTileOrItsGroup) {
  HexTile* tile = MakeTile({0, 0});
  HexTile* other = MakeTile({1, 0});
  EXPECT_FALSE(HexTile::IsHeld(tile));  // no controller
  EXPECT_FALSE(HexTile::IsHeld(nullptr));
  auto* controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
  EXPECT_TRUE(HexTile::IsHeld(nullptr));  // nothing held: a null reference compares equal
  EXPECT_FALSE(HexTile::IsHeld(tile));
  controller->HeldTile = tile;
  EXPECT_TRUE(HexTile::IsHeld(tile));
  EXPECT_FALSE(HexTile::IsHeld(nullptr));
  EXPECT_FALSE(HexTile::IsHeld(other));
  controller->HeldGroup.emplace_back(other);
  EXPECT_TRUE(HexTile::IsHeld(other));
}

TEST_F(HexTileTest, ClearMarkersAroundClearsMarkedCellsWithinTheRadius) {
  MakeEffectSurface();
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  // Without this the map holds only the origin. The wider box takes in all four marker cells, so
  // being outside the map cannot be why a marker survives.
  map->minX = map->minY = -10;
  map->maxX = map->maxY = 10;
  // The radius belongs to the class, not to one tile. Another test here expects it to start at 6,
  // so the 2 must not outlive this test.
  HexTile::SetClearRadius(2);
  HexTile* tile = MakeTile({0, 0});
  // The cells are 1, 2, 3 and 0 steps from the tile. With radius 2 the first two are cleared, so
  // the limit itself is included.
  for (const HexCell cell : {HexCell{1, 0}, HexCell{2, 0}, HexCell{3, 0}, HexCell{0, 0}}) {
    HexGridRegistry::SetMarkerAt(cell, engine::GameObject::Create("Marker"));
  }
  tile->ClearMarkersAround();
  EXPECT_FALSE(HexGridRegistry::MarkerAt({1, 0}).IsAlive());
  EXPECT_FALSE(HexGridRegistry::MarkerAt({2, 0}).IsAlive());
  EXPECT_TRUE(HexGridRegistry::MarkerAt({3, 0}).IsAlive());  // three steps away
  EXPECT_TRUE(HexGridRegistry::MarkerAt({0, 0}).IsAlive());  // the tile's own cell is not around it
  EXPECT_EQ(EffectStamps().size(), 2u);
}

// Either source alone makes the map busy: a running spawn in the factory or the flag from SetBusy.
// The count goes back to 0 before the flag is tried, so each is seen by itself.
TEST_F(HexTileTest, TheMapIsBusyWhileLevelWorkOrTileSpawnsRun) {
  EXPECT_FALSE(MapManager::IsBusy());
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
  factory->runningSpawns = 1;
  EXPECT_TRUE(MapManager::IsBusy());
  factory->runningSpawns = 0;
  MapManager::SetBusy(true);
  EXPECT_TRUE(MapManager::IsBusy());
  MapManager::SetBusy(false);
  EXPECT_FALSE(MapManager::IsBusy());
  // The box starts at 0: the origin is inside, its neighbour is not.
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  EXPECT_TRUE(map->IsInside(0, 0));
  EXPECT_FALSE(map->IsInside(HexCell{1, 0}));
}

// Both values are shared by the whole class. The counter at 0 means no id has been given out; the
// first tile to get one receives 1.
TEST_F(HexTileTest, TheClassStateStartsAtSixAndZero) {
  EXPECT_EQ(HexTile::ClearRadius(), 6);
  EXPECT_EQ(HexTile::IdCounter(), 0);
}

TEST_F(HexTileTest, CaptureRecordCopiesTheTilesOwnFields) {
  engine::GameObject* object = engine::GameObject::Create("Tile");
  for (int i = 0; i < 6; ++i) {
    // The edge objects must be children before the HexTile is added, because the tile collects
    // them when it is enabled. Each kind equals its child index, so an edge stored in the wrong
    // place shows up in the record.
    auto* edge = engine::GameObject::Create("Edge " + std::to_string(i), object)->AddComponent<TileEdge>();
    edge->kind = i;
    edge->variantIndex = i == 2 ? 4 : -1;
  }
  auto* tile = object->AddComponent<HexTile>();
  ASSERT_EQ(tile->edges.size(), 6u);  // collected on enable, in child order
  tile->SetCell({-4, 9});
  tile->kind = 5;
  tile->attachmentB = true;
  tile->variantMode = 4;
  tile->variantIndex = 1;
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 240.0f, 0.0f));
  object->AddComponent<ProximityEventTrigger>()->SetState({3, false});
  auto* marker = object->AddComponent<MarkerKind1>();
  marker->LinkId = 5;
  marker->MarkerParam = 6;

  const TileSaveRecord record = HexTile::CaptureRecord(*tile);
  EXPECT_EQ(record.x, -4);
  EXPECT_EQ(record.y, 9);
  EXPECT_EQ(record.kind, 5);
  EXPECT_FALSE(record.attachmentA);
  EXPECT_TRUE(record.attachmentB);
  // The angle passes through a quaternion, so it is compared with a tolerance. 240 also shows that
  // angles past 180 are not stored as negative ones.
  EXPECT_NEAR(record.angle, 240.0f, 1e-3f);
  ASSERT_EQ(record.edges.size(), 6u);
  EXPECT_EQ(record.edges[2], (EdgeRecord{2, 4}));
  EXPECT_EQ(record.edges[5], (EdgeRecord{5, -1}));
  EXPECT_EQ(record.trigger, (ProximityTriggerState{3, false}));
  ASSERT_TRUE(record.markers.has_value());
  // The middle 1 is the marker kind, which comes from the component being a MarkerKind1; 5 and 6
  // are its LinkId and MarkerParam.
  EXPECT_EQ(*record.markers, (std::vector<ObjectMarkerEntry>{{5, 1, 6}}));
  EXPECT_EQ(record.variantMode, 4);
  EXPECT_EQ(record.variantIndex, 1);
}

TEST_F(HexTileTest, AttachmentsShowOnceAboveTheTileInItsFirstActiveFrame) {
  auto* hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
  hub->attachmentPrefabA = engine::PrefabRegistry::Register("Test/AttachmentA", [] { return engine::GameObject::Create("A"); });
  HexTile* tile = gamecore::testing::MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2}, false);
  tile->attachmentA = true;
  EXPECT_EQ(tile->GetId(), 0);
  StepFrames(1);
  EXPECT_EQ(tile->GetId(), 1);
  engine::GameObject* shown = tile->attachmentAInstance.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Parent(), &tile->GetGameObject());
  EXPECT_EQ(shown->GetTransform().LocalPosition(), engine::Vector3(0.0f, 45.0f, 0.0f));
  EXPECT_FALSE(tile->attachmentBInstance.IsAlive());  // no prefab B, and B is not asked for
  tile->AssignIdAndAttachments();  // the id is kept and the live instance is not doubled
  EXPECT_EQ(tile->GetId(), 1);
  EXPECT_EQ(tile->attachmentAInstance.Get(), shown);
  // Six edges and one attachment make 7 children; a second instance would make 8.
  EXPECT_EQ(tile->GetGameObject().ChildCount(), 7u);
}

TEST_F(HexTileTest, ADestroyedTileClearsTheGoalOfItsSlot) {
  HexTile* tile = MakeTile({0, 0});
  auto* slot = engine::GameObject::Create("Slot")->AddComponent<GoalSlot>();
  // Slot and tile refer to each other, here and through goalSlot below. The goal is checked before
  // the destruction, or a goal that was never set would pass the last line too.
  slot->tile = tile;
  slot->SetGoal(GoalGenerator::Create(tile, 4, nullptr, 3, 0, 0));
  ASSERT_NE(slot->CurrentGoal(), nullptr);
  tile->goalSlot = slot;
  runtime().Destroy(&tile->GetGameObject());
  StepFrames(1);
  EXPECT_EQ(slot->CurrentGoal(), nullptr);
}

TEST_F(HexTileTest, PatternsCompareFoldedAndFitCellsComeFromTheIndex) {
  auto& patterns = PlacementFitIndex::Patterns();
  // Only these two patterns count as standard in this test. Folding keeps a side of 1 and turns 0
  // and 4 to 8 into 2: the sides of b, (2, 2, 2, 1, 8, 2), become (2, 2, 2, 1, 2, 2), the first
  // pattern turned by three sides.
  patterns = {SidePattern({1, 2, 2, 2, 2, 2}), SidePattern({1, 1, 2, 2, 2, 2})};
  using gamecore::testing::MakeEdgedTile;
  HexTile* a = MakeEdgedTile({0, 0}, {4, 1, 5, 6, 0, 7});  // folds to a turned (1, 2, 2, 2, 2, 2)
  HexTile* b = MakeEdgedTile({1, 0}, {2, 2, 2, 1, 8, 2});
  HexTile* c = MakeEdgedTile({2, 0}, {1, 1, 4, 4, 4, 4});
  HexTile* d = MakeEdgedTile({3, 0}, {3, 3, 3, 3, 3, 3});  // no standard pattern
  HexTile* e = MakeEdgedTile({4, 0}, {3, 1, 3, 1, 3, 1});  // no standard pattern either
  EXPECT_TRUE(HexTile::HasSamePatternAs(*a, *b));
  EXPECT_FALSE(HexTile::HasSamePatternAs(*a, *c));
  // Two tiles that match no standard pattern count as the same, even though their sides differ.
  EXPECT_TRUE(HexTile::HasSamePatternAs(*d, *e));
  EXPECT_FALSE(HexTile::HasSamePatternAs(*d, *a));

  // Cells are stored under the standard pattern, so a finds them although its own sides are
  // turned. c has a standard pattern but no stored cells, and d has no pattern, so its list is
  // empty.
  PlacementFitIndex::StoredCells(SidePattern({1, 2, 2, 2, 2, 2})) = {{5, 5}, {6, 5}};
  EXPECT_TRUE(a->CanFitAnywhere());
  EXPECT_EQ(a->GetFitCells(), (std::vector<HexCell>{{5, 5}, {6, 5}}));
  EXPECT_FALSE(c->CanFitAnywhere());
  EXPECT_TRUE(d->GetFitCells().empty());
}

TEST_F(HexTileTest, ClearingAroundATileWithTheDefaultRadiusLooksAt126Cells) {
  // Ring k around a cell holds 6k cells, so six rings give 6 * (1 + 2 + 3 + 4 + 5 + 6) = 126. The
  // centre would make it 127 and is left out.
  EXPECT_EQ(HexTile::CellsWithin(0, 0, HexTile::ClearRadius(), false).size(), 126u);
}

}  // namespace
}  // namespace gamecore
