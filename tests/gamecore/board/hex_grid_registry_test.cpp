// HexGridRegistry: the cell/world conversions, the tile list and its cell index, the object and
// marker tables, cell clearing and the exports.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::MakeBoardObject;
using gamecore::testing::EffectStamps;
using gamecore::testing::MakeEffectSurface;
using gamecore::testing::MakeTile;
using HexGridRegistryTest = gamecore::testing::GameTest;

// --- geometry ---

TEST(HexGridRegistryGeometry, CellCentresAreTheStoredSinglePrecisionValues) {
  EXPECT_EQ(HexGridRegistry::CellToWorld({0, 0}), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(HexGridRegistry::CellToWorld({1, 0}), engine::Vector3(34.641197f, 0.0f, 0.0f));
  // Row 1 is odd, so its cells sit half a column to the right: x is 17.320599, half of 34.641197.
  EXPECT_EQ(HexGridRegistry::CellToWorld({0, 1}), engine::Vector3(17.320599f, 0.0f, 30.0f));
  EXPECT_EQ(HexGridRegistry::CellToWorld({0, -1}), engine::Vector3(17.320599f, 0.0f, -30.0f));
  const engine::Vector3 oddNegative = HexGridRegistry::CellToWorld({-3, -5});
  // Parity counts for negative rows too: row -5 is odd, so x is -3 * 34.641197 + 17.320599, about
  // -86.603, and z is -5 * 30. Comparing the components with EXPECT_EQ demands the exact float
  // value.
  EXPECT_EQ(oddNegative.x, -86.603f);
  EXPECT_EQ(oddNegative.z, -150.0f);
}

// Odd rows are shifted by half a column, so the row must be known before x can be turned into a
// column. An x of 17.320599 is the exact centre of column 0 in row -1, but in row 0 it would lie
// halfway between columns 0 and 1.
TEST(HexGridRegistryGeometry, WorldToCellFindsTheRowFirst) {
  int column = 99, row = 99;
  HexGridRegistry::WorldToCell(0.0f, 15.0f, column, row);
  EXPECT_EQ(row, 1);  // halfway between rows goes to the larger row
  HexGridRegistry::WorldToCell(0.0f, -15.0f, column, row);
  // A z of -15 lies halfway between rows -1 and 0 and goes to 0, so ties go up on both sides of
  // zero instead of away from it.
  EXPECT_EQ(row, 0);
  HexGridRegistry::WorldToCellV({17.320599f, 123.0f, -30.0f}, column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(HexGridRegistry::WorldToCellPacked({34.641197f, 0.0f, 0.0f}), HexCell(1, 0));
}

TEST(HexGridRegistryGeometry, EveryCentreWithinAThousandCellsConvertsBack) {
  int failures = 0;
  for (int row = -1000; row <= 1000; ++row) {
    for (int column = -1000; column <= 1000; ++column) {
      const HexCell cell{column, row};
      // A failure is counted for each cell that comes back changed, but the message is printed for
      // the first four alone, so a broken conversion cannot flood the log with up to four million
      // lines.
      if (HexGridRegistry::WorldToCellPacked(HexGridRegistry::CellToWorld(cell)) != cell && ++failures < 5) {
        ADD_FAILURE() << "cell " << column << "," << row << " does not convert back";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(HexGridRegistryGeometry, PointsBeyondAnIntGiveTheHardwareAnswer) {
  // Out-of-range truncation gives the smallest int, then the bias wraps; never undefined.
  int column = 0, row = 0;
  HexGridRegistry::WorldToCell(std::nanf(""), -1e30f, column, row);
  // The expected value is formed in 64 bits and then narrowed, so the test itself has no signed
  // overflow: -2147483648 - 1000 is -2147484648, which wraps to 2147482648.
  EXPECT_EQ(row, static_cast<int>(static_cast<std::int64_t>(INT_MIN) - 1000));
  EXPECT_EQ(column, row);
}

// --- the tile list and its index ---

// The answer TileAt gives by definition: the first tile in list order on the cell.
engine::Ref<HexTile> ScanTileAt(HexCell cell) {
  // Destroyed tiles may still have an entry and are skipped. The cell is read from each tile and
  // not from the index, which makes this an independent answer to compare with.
  for (const auto& tile : HexGridRegistry::GetTiles()) {
    if (tile.IsAlive() && tile->Cell() == cell) return tile;
  }
  return {};
}

// Whether a live tile other than except stands on the cell, by walking the list.
bool ScanOtherTileAt(HexCell cell, const HexTile* except) {
  for (const auto& tile : HexGridRegistry::GetTiles()) {
    if (tile.IsAlive() && tile.Get() != except && tile->Cell() == cell) return true;
  }
  return false;
}

// Applies random changes and after each one compares the index with plain list scans over a 3 x 3
// block. The hard part is order: with several tiles and duplicate entries on one cell, the index
// must still name the first in list order after entries move, vanish or return.
TEST_F(HexGridRegistryTest, IndexAgreesWithALinearScanAfterRandomChanges) {
  std::mt19937 random(20261227);
  std::vector<HexTile*> tiles;
  for (int i = 0; i < 24; ++i) {
    // The 24 tiles share six cells, four on each: tiles 1, 7, 13 and 19 all land on (1, 1), so
    // ties exist from the start.
    tiles.push_back(MakeTile({i % 3, i % 2}, "Tile " + std::to_string(i)));
    if (i % 4 == 0) tiles.back()->GetGameObject().SetActive(false);
  }
  auto pick = [&] { return tiles[std::uniform_int_distribution<std::size_t>(0, tiles.size() - 1)(random)]; };
  auto cell = [&] {
    return HexCell{std::uniform_int_distribution<int>(-1, 1)(random), std::uniform_int_distribution<int>(-1, 1)(random)};
  };
  for (int step = 0; step < 3000; ++step) {
    HexTile* tile = pick();
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
      case 0: tile->GetGameObject().SetActive(true); break;    // registers when it was off
      case 1: tile->GetGameObject().SetActive(false); break;   // unregisters once
      case 2: HexGridRegistry::RegisterTile(tile); break;      // a duplicate entry
      case 3: HexGridRegistry::UnregisterTile(tile); break;    // first occurrence, or nothing
      case 4: tile->SetCell(cell()); break;                    // moves every entry
    }
    for (int y = -1; y <= 1; ++y) {
      for (int x = -1; x <= 1; ++x) {
        ASSERT_EQ(HexGridRegistry::TileAt({x, y}).Id(), ScanTileAt({x, y}).Id())
            << "cell " << x << "," << y << " after step " << step;
        const HexTile* except = pick();
        ASSERT_EQ(HexGridRegistry::HasOtherTileAt({x, y}, except), ScanOtherTileAt({x, y}, except))
            << "cell " << x << "," << y << " after step " << step;
      }
    }
  }
  // Duplicates made by case 2 may still be listed, and switching a tile off removes just one
  // entry, so the list is emptied here.
  HexGridRegistry::Clear();
}

// Four threads call TileAt while this one moves tiles and switches some off. A lookup made during
// a change may see the state before or after it, so the workers check nothing about the answer;
// the index is compared with the scan once they have ended.
TEST_F(HexGridRegistryTest, WorkerThreadsReadWhileTheMainThreadChangesTheBoard) {
  std::vector<HexTile*> tiles;
  for (int i = 0; i < 16; ++i) tiles.push_back(MakeTile({i % 4, i / 4}));
  std::atomic<bool> stop{false};
  std::atomic<int> lookups{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&] {
      while (!stop.load()) {
        for (int y = 0; y < 4; ++y) {
          for (int x = 0; x < 4; ++x) {
            const engine::Ref<HexTile> tile = HexGridRegistry::TileAt({x, y});
            (void)tile.IsAlive();
            lookups.fetch_add(1);
          }
        }
      }
    });
  }
  for (int step = 0; step < 2000; ++step) {
    HexTile* tile = tiles[static_cast<std::size_t>(step) % tiles.size()];
    tile->SetCell({(step * 7) % 4, (step * 3) % 4});
    if (step % 5 == 0) tile->GetGameObject().SetActive(step % 10 != 0);
  }
  while (lookups.load() < 1000) std::this_thread::yield();
  // The wait above makes sure that at least 1000 lookups ran. The workers hold references to stop
  // and lookups, so they must be joined before this function returns; destroying an unjoined
  // std::thread would also end the program.
  stop = true;
  for (auto& worker : workers) worker.join();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(HexGridRegistry::TileAt({x, y}).Id(), ScanTileAt({x, y}).Id());
  }
}

#ifndef NDEBUG
TEST_F(HexGridRegistryTest, ChangingTheTileListDuringAnIterationIsCaught) {
  MakeTile({0, 0});
  HexTile* second = MakeTile({1, 0});
  auto iterateAndChange = [&] {
    for (const auto& tile : HexGridRegistry::GetTiles()) {
      (void)tile;
      // The first pass takes second out while the loop still holds its place in the list. Walking
      // on could skip or reread entries, so the registry is expected to throw instead.
      HexGridRegistry::UnregisterTile(second);
    }
  };
  EXPECT_THROW(iterateAndChange(), HexGridRegistry::TileListChanged);
  // Moving a tile's cell does not change the list.
  HexTile* first = HexGridRegistry::GetTiles()[0].Get();
  EXPECT_NO_THROW({
    for (const auto& tile : HexGridRegistry::GetTiles()) {
      (void)tile;
      first->SetCell({5, 5});
    }
  });
}
#endif

// --- edge cases, one fixture per case ---

struct RegistryCase {
  // Becomes the last part of the test name, so it must be unique in the table and consist of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  std::function<void()> run;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class HexGridRegistryCases : public gamecore::testing::GameTest,
                             public ::testing::WithParamInterface<RegistryCase> {};

// The object is meant for SetMarkerAt; from then on the registry destroys it when the marker is
// replaced, its cell is cleared or the board is emptied.
engine::GameObject* MakeMarker() { return engine::GameObject::Create("Marker"); }

// Gives the owner a toggle that controls one child object. The child comes back through shown, and
// its active state tells a test whether the highlight is hidden or revealed.
HighlightGroupToggle* AddToggle(engine::Component& owner, engine::GameObject*& shown) {
  shown = engine::GameObject::Create("Highlight", &owner.GetGameObject());
  auto* toggle = owner.GetGameObject().AddComponent<HighlightGroupToggle>();
  toggle->HighlightObjects.emplace_back(shown);
  return toggle;
}

// A level's map with its board effect surface.
MapManager* MakeMap(int halfSize) {
  MakeEffectSurface();
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  // The bounds are symmetric about the origin: a halfSize of 3 gives -3 to 3 on both axes, which
  // holds (1, 1), while a halfSize of 2 leaves (9, 0) outside.
  map->minX = map->minY = -halfSize;
  map->maxX = map->maxY = halfSize;
  return map;
}

// The table is built before the tests start, but the lambdas run later, each under its own
// fixture, so a case must make its whole scene itself and cannot rely on another case.
const RegistryCase kRegistryCases[] = {
    {"TwoTilesOnOneCellGiveTheFirstRegistered",
     [] {
       HexTile* first = MakeTile({2, 3});
       MakeTile({2, 3});
       EXPECT_EQ(HexGridRegistry::TileAt({2, 3}).Get(), first);
       EXPECT_FALSE(HexGridRegistry::IsCellFree({2, 3}));
       EXPECT_TRUE(HexGridRegistry::IsCellFree({3, 3}));
     }},
    {"AMovedTransformKeepsTheLogicalCell",
     [] {
       HexTile* tile = MakeTile({1, 1});
       // Lookups go by the tile's own cell and not by its transform, so moving the object neither
       // frees (1, 1) nor fills (4, 4).
       tile->GetTransform().SetPosition(HexGridRegistry::CellToWorld({4, 4}));
       EXPECT_EQ(HexGridRegistry::TileAt({1, 1}).Get(), tile);
       EXPECT_FALSE(HexGridRegistry::TileAt({4, 4}).IsAlive());
     }},
    {"TheHeldTileIsFoundButNotExported",
     [] {
       auto* controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
       HexTile* placed = MakeTile({0, 0});
       HexTile* held = MakeTile({1, 0});
       controller->HeldTile = held;
       EXPECT_EQ(HexGridRegistry::TileAt({1, 0}).Get(), held);
       std::vector<TileSaveRecord> records;
       HexGridRegistry::ExportTiles(records);
       ASSERT_EQ(records.size(), 1u);
       EXPECT_EQ(records[0].x, placed->X());
     }},
    {"ADestroyedTileLeftInTheListCountsAsFree",
     [] {
       HexTile* tile = MakeTile({0, 2});
       HexGridRegistry::RegisterTile(tile);  // a second entry survives the unregister on disable
       engine::Runtime::Current().DestroyImmediate(&tile->GetGameObject());
       // Destroying the tile took out one of its two entries; the other now refers to a dead tile.
       // Lookups and exports must therefore test for a live tile and not take an entry as proof
       // that one exists.
       EXPECT_EQ(HexGridRegistry::GetTiles().size(), 1u);
       EXPECT_TRUE(HexGridRegistry::IsCellFree({0, 2}));
       std::vector<TileSaveRecord> records;
       HexGridRegistry::ExportTiles(records);
       EXPECT_TRUE(records.empty());
     }},
    {"SetObjectAtReplacesWithoutDestroying",
     [] {
       const engine::Ref<BoardObject> old = MakeBoardObject();
       BoardObject* replacement = MakeBoardObject();
       HexGridRegistry::SetObjectAt({5, 5}, old.Get());
       HexGridRegistry::SetObjectAt({5, 5}, replacement);
       EXPECT_EQ(HexGridRegistry::ObjectAt({5, 5}).Get(), replacement);
       EXPECT_EQ(HexGridRegistry::GetObjects().size(), 1u);
       EXPECT_TRUE(old.IsAlive());
     }},
    {"AMarkedCellHidesTheHighlightUntilCleared",
     [] {
       MakeMap(3);
       // The marker goes in before the object, because SetObjectAt hides the highlight when it
       // finds the cell already marked.
       HexGridRegistry::SetMarkerAt({1, 1}, MakeMarker());
       BoardObject* object = MakeBoardObject();
       engine::GameObject* shown = nullptr;
       AddToggle(*object, shown);
       HexGridRegistry::SetObjectAt({1, 1}, object);
       EXPECT_FALSE(shown->ActiveSelf());
       HexGridRegistry::ClearCell({1, 1}, false);
       EXPECT_TRUE(shown->ActiveSelf());
       EXPECT_FALSE(HexGridRegistry::MarkerAt({1, 1}).IsAlive());
       engine::Runtime::Current().StepFrame(1.0 / 60.0);  // the toggle goes at the end of the frame
       EXPECT_EQ(object->GetComponent<HighlightGroupToggle>(), nullptr);
       // The toggle is gone after the first reveal, so marking the cell and setting the object
       // again cannot hide the highlight a second time.
       HexGridRegistry::SetMarkerAt({1, 1}, MakeMarker());
       HexGridRegistry::SetObjectAt({1, 1}, object);
       EXPECT_TRUE(shown->ActiveSelf());
       EXPECT_TRUE(HexGridRegistry::HasObjectAt({1, 1}));
       const auto stamps = EffectStamps();
       ASSERT_EQ(stamps.size(), 1u);
       EXPECT_EQ(stamps[0].size, 35.0f);
       EXPECT_TRUE(stamps[0].flag);  // not the fixed settings
       EXPECT_EQ(stamps[0].position, HexGridRegistry::CellToWorld({1, 1}));
     }},
    {"ClearCellRevealsTheTileToo",
     [] {
       MakeMap(3);
       HexTile* tile = MakeTile({0, 1});
       engine::GameObject* shown = nullptr;
       AddToggle(*tile, shown);
       // Nothing in this case has hidden the highlight, so it is switched off by hand to make the
       // reveal visible.
       shown->SetActive(false);
       HexGridRegistry::ClearCell({0, 1}, true);
       EXPECT_TRUE(shown->ActiveSelf());
       const auto stamps = EffectStamps();
       ASSERT_EQ(stamps.size(), 1u);
       EXPECT_FALSE(stamps[0].flag);  // the fixed settings
       EXPECT_EQ(stamps[0].weight, 0.0f);
     }},
    {"ClearingACellOutsideTheMapPlaysNoEffectButRemovesTheMarker",
     [] {
       MakeMap(2);
       const engine::Ref<engine::GameObject> marker = MakeMarker();
       HexGridRegistry::SetMarkerAt({9, 0}, marker.Get());
       HexGridRegistry::ClearCell({9, 0}, false);
       EXPECT_TRUE(EffectStamps().empty());
       EXPECT_FALSE(HexGridRegistry::MarkerAt({9, 0}).IsAlive());
       // MarkerAt answers none at once, but the object itself lives until the frame ends, so a
       // frame has to pass before it is checked.
       engine::Runtime::Current().StepFrame(1.0 / 60.0);
       EXPECT_FALSE(marker.IsAlive());
     }},
    {"SettingAMarkerAgainDestroysTheOldOne",
     [] {
       const engine::Ref<engine::GameObject> old = MakeMarker();
       HexGridRegistry::SetMarkerAt({0, 0}, old.Get());
       HexGridRegistry::SetMarkerAt({0, 0}, MakeMarker());
       engine::Runtime::Current().StepFrame(1.0 / 60.0);
       EXPECT_FALSE(old.IsAlive());
       std::vector<HexCell> cells;
       HexGridRegistry::ExportMarkerCells(cells);
       EXPECT_EQ(cells, (std::vector<HexCell>{{0, 0}}));
     }},
    {"AnObjectWithoutMarkersOrMessageExportsNoListAndAnEmptyKey",
     [] {
       auto group = std::make_shared<BoardObjectGroup>();
       BoardObject* object = MakeBoardObject(4);
       group->AddMember(object);
       HexGridRegistry::SetObjectAt({-2, 3}, object);
       std::vector<PlacedObjectRecord> records;
       HexGridRegistry::ExportObjects(records);
       ASSERT_EQ(records.size(), 1u);
       // Markers are optional in the record: an object with none gives no value instead of an
       // empty list. A missing trigger, in contrast, gives the default state.
       EXPECT_FALSE(records[0].markers.has_value());
       EXPECT_EQ(records[0].messageKey, "");
       EXPECT_EQ(records[0].trigger, ProximityTriggerState{});
       EXPECT_EQ(records[0].groupId, group->id);
       EXPECT_EQ(records[0].kind, 4);
     }},
    {"AnEmptyGroupIsNotExported",
     [] {
       auto kept = std::make_shared<BoardObjectGroup>();
       auto empty = std::make_shared<BoardObjectGroup>();
       kept->name = "group.kept";
       kept->AddMember(MakeBoardObject());
       BoardObjectGroup::Register(empty);
       BoardObjectGroup::Register(kept);
       std::vector<GroupRecord> records;
       HexGridRegistry::ExportGroups(records);
       EXPECT_EQ(records, (std::vector<GroupRecord>{{"group.kept", kept->id}}));
     }},
    {"ClearEmptiesEverythingAndDestroysOnlyMarkers",
     [] {
       MakeTile({0, 0});
       const engine::Ref<BoardObject> object = MakeBoardObject();
       HexGridRegistry::SetObjectAt({0, 0}, object.Get());
       const engine::Ref<engine::GameObject> marker = MakeMarker();
       HexGridRegistry::SetMarkerAt({0, 0}, marker.Get());
       HexGridRegistry::Clear();
       EXPECT_TRUE(HexGridRegistry::GetTiles().empty());
       EXPECT_FALSE(HexGridRegistry::TileAt({0, 0}).IsAlive());
       EXPECT_FALSE(HexGridRegistry::HasObjectAt({0, 0}));
       EXPECT_FALSE(HexGridRegistry::MarkerAt({0, 0}).IsAlive());
       engine::Runtime::Current().StepFrame(1.0 / 60.0);
       EXPECT_FALSE(marker.IsAlive());
       // Clear drops the registry's entry for a board object but leaves the object alive; markers
       // are destroyed along with their entries.
       EXPECT_TRUE(object.IsAlive());
     }},
    {"QueriesOnAnEmptyBoardAnswerNone",
     [] {
       EXPECT_FALSE(HexGridRegistry::TileAt({0, 0}).IsAlive());
       EXPECT_FALSE(HexGridRegistry::ObjectAt({0, 0}).IsAlive());
       EXPECT_FALSE(HexGridRegistry::MarkerAt({0, 0}).IsAlive());
       EXPECT_TRUE(HexGridRegistry::IsCellFree({0, 0}));
       EXPECT_TRUE(HexGridRegistry::GetObjects().empty());
     }},
};

TEST_P(HexGridRegistryCases, Holds) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(EdgeCases, HexGridRegistryCases, ::testing::ValuesIn(kRegistryCases),
                         [](const ::testing::TestParamInfo<RegistryCase>& info) { return info.param.name; });

// --- exports ---

// A level scene built without a board effect surface: the reveal still happens.
class HexGridRegistryEffectTest : public gamecore::testing::GameTest {};

TEST_F(HexGridRegistryEffectTest, ClearCellWithoutAnEffectSurfaceStillRevealsTheCell) {
  // The count is 1 although two cells inside the map are cleared below.
  ExpectLog(engine::LogType::Error, "no board effect surface", 1);
  // The map is set up by hand because MakeMap would also create the effect surface.
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  map->minX = map->minY = -3;
  map->maxX = map->maxY = 3;
  const engine::Ref<engine::GameObject> marker = MakeMarker();
  HexGridRegistry::SetMarkerAt({1, 0}, marker.Get());
  HexGridRegistry::SetMarkerAt({2, 0}, MakeMarker());
  HexTile* tile = MakeTile({1, 0});
  engine::GameObject* shown = nullptr;
  AddToggle(*tile, shown);
  shown->SetActive(false);
  HexGridRegistry::ClearCell({1, 0}, false);
  HexGridRegistry::ClearCell({2, 0}, true);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(HexGridRegistry::MarkerAt({1, 0}).IsAlive());
  EXPECT_FALSE(HexGridRegistry::MarkerAt({2, 0}).IsAlive());
}

// The second object gets values that differ from the first's or from the defaults, so a field that
// is left out or swapped with another shows up in its record.
TEST_F(HexGridRegistryTest, ExportsWriteEveryFieldInTableOrder) {
  auto group = std::make_shared<BoardObjectGroup>();
  BoardObject* first = MakeBoardObject(2, "First");
  BoardObject* second = MakeBoardObject(3, "Second");
  group->AddMember(first);
  group->AddMember(second);
  second->showIndicator = true;
  second->variant = 2;
  second->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
  second->GetGameObject().AddComponent<BoardObjectMessage>()->messageKey = "message.key";
  auto* trigger = second->GetGameObject().AddComponent<ProximityEventTrigger>();
  trigger->SetState({4, true});
  auto* markerA = second->GetGameObject().AddComponent<MarkerKind2>();
  markerA->LinkId = 7;
  markerA->MarkerParam = 8;
  auto* markerB = second->GetGameObject().AddComponent<TileMarker>();
  markerB->LinkId = 1;
  // A marker on a child is not the object's own.
  engine::GameObject::Create("Child", &second->GetGameObject())->AddComponent<MarkerKind1>();

  HexGridRegistry::SetObjectAt({3, 3}, first);
  HexGridRegistry::SetObjectAt({-1, 4}, second);
  // Replacing the first cell's entry keeps its place in the table order.
  HexGridRegistry::SetObjectAt({3, 3}, first);

  std::vector<PlacedObjectRecord> records;
  HexGridRegistry::ExportObjects(records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].x, 3);
  const PlacedObjectRecord& r = records[1];
  EXPECT_EQ(r.groupId, group->id);
  EXPECT_EQ(r.x, -1);
  EXPECT_EQ(r.y, 4);
  EXPECT_EQ(r.kind, 3);
  EXPECT_EQ(r.messageKey, "message.key");
  EXPECT_EQ(r.trigger, (ProximityTriggerState{4, true}));
  ASSERT_TRUE(r.markers.has_value());
  // Entries follow the order in which the components were added and hold link id, marker type and
  // parameter: MarkerKind2 gives {7, 2, 8}, while TileMarker, with type 0 and no parameter set,
  // gives {1, 0, 0}.
  EXPECT_EQ(*r.markers, (std::vector<ObjectMarkerEntry>{{7, 2, 8}, {1, 0, 0}}));
  EXPECT_TRUE(r.showIndicator);
  EXPECT_EQ(r.variant, 2);
  EXPECT_NEAR(r.angle, 120.0f, 1e-3f);

  // The kind is set after the tile was made and registered, so the export must read it at the time
  // of the call. Records come in the order of registration.
  MakeTile({0, 0}, "A")->kind = 1;
  MakeTile({1, 0}, "B")->kind = 2;
  std::vector<TileSaveRecord> tiles;
  HexGridRegistry::ExportTiles(tiles);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].kind, 1);
  EXPECT_EQ(tiles[1].kind, 2);
  EXPECT_EQ(tiles[1].x, 1);
}

}  // namespace
}  // namespace gamecore
