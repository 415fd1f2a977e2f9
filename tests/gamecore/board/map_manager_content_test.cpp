// MapManager board content load: a board loaded and exported again gives back its content, and
// the load's fallbacks for unknown kinds, pieces and powers, the box and the objects' notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/board/board_object_prefabs.h"
#include "content/board/map_manager_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/presentation/marker_base.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using testing::MapManagerFixture;

// A board object that counts the tiles it is told about.
class CountingObject : public BoardObject {
 public:
  // Goes up by one with each notice; AnObjectIsToldOfItsTileOncePerLoad reads it after a single
  // load.
  int placed = 0;
  void OnTilePlaced(HexTile* tile) override {
    // The base handler still runs, so the object reacts to the tile like any other board object
    // and the count is only an addition.
    BoardObject::OnTilePlaced(tile);
    ++placed;
  }
};

// Has to differ from the kinds of the other object entries, or a record of this kind could be
// given one of their prefabs instead.
constexpr int kCountingKind = 7;

// Loads hand-built content into a map manager, then reads the board back through HexGridRegistry
// or looks at single cells. Tile records are not written by hand: CaptureLive makes a real tile,
// records it and removes it, so the cell is free again when the load wants it. Object builds the
// object records and Export gathers the four kinds of content for comparison.
class MapManagerContentTest : public MapManagerFixture {
 protected:
  void SetUp() override {
    MapManagerFixture::SetUp();
    // The kind is set on the prefab's own component, so that a lookup by kind can find this prefab
    // through its entry.
    const auto counting = engine::PrefabRegistry::Register("Test/CountingObject", [] {
      engine::GameObject* root = engine::GameObject::Create("Counting");
      root->AddComponent<CountingObject>()->kind = kCountingKind;
      return root;
    });
    // The entries from the base fixture are dropped, so just these four prefabs can answer a
    // record's kind. A record with another kind, such as 20, has no match and takes the load's
    // fallback.
    map->objectEntries.clear();
    for (const auto prefab : {engine::PrefabRegistry::Find(content::kGroundPrefab),
                              engine::PrefabRegistry::Find(content::kObjectX1Prefab),
                              engine::PrefabRegistry::Find(content::kObjectX2Prefab), counting}) {
      ObjectPrefabEntry entry;
      entry.prefab = prefab;
      map->objectEntries.push_back(entry);
    }
  }

  // The record of a tile made live on its cell, the tile then gone again.
  TileSaveRecord CaptureLive(engine::GameObject* tileObject, HexCell cell, float yaw) {
    auto* tile = tileObject->GetComponent<HexTile>();
    // The turn is given before the tile is put on its cell and made active, so the captured angle
    // is the one asked for.
    tileObject->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    tile->SetCell(cell);
    tile->SyncTransformToCell();
    tile->SetActive(true);
    // The record is taken some frames after activation, so it describes a tile standing on the
    // live board and not one just made.
    StepFrames(3);
    TileSaveRecord record = HexTile::CaptureRecord(*tile);
    // Immediate destruction matters: a tile still standing here would be on the board beside the
    // loaded one and would be exported too. The record is a value and outlives the tile.
    engine::Runtime::Current().DestroyImmediate(tileObject);
    return record;
  }

  // Reads from the registry and not from the map manager, so the comparison sees what is really on
  // the board.
  static BoardContent Export() {
    BoardContent content;
    HexGridRegistry::ExportGroups(content.groups);
    HexGridRegistry::ExportObjects(content.objects);
    HexGridRegistry::ExportTiles(content.tiles);
    HexGridRegistry::ExportMarkerCells(content.markerCells);
    return content;
  }

  // Message key, trigger, markers and indicator keep their defaults here; a test that needs them
  // sets them on the returned record.
  static PlacedObjectRecord Object(int groupId, HexCell cell, int kind, int variant, float angle) {
    PlacedObjectRecord record;
    record.groupId = groupId;
    record.x = cell.x;
    record.y = cell.y;
    record.kind = kind;
    record.variant = variant;
    record.angle = angle;
    return record;
  }
};

// Angles are compared within rounding; everything else exactly.
void ExpectSameAngle(float a, float b, const char* what) {
  // Angles a full turn apart count as equal. For 359.995 and 0 the difference d is 359.995, and
  // the shorter way round, 360 - d, is 0.005, which passes.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  EXPECT_LT(std::min(d, 360.0f - d), 0.01f) << what << ": " << a << " vs " << b;
}

// Goes from content to board and back to content, then compares part by part. Any field that the
// load or the export drops shows up as a difference in the whole-record comparison.
TEST_F(MapManagerContentTest, ALoadedBoardExportsTheSameContent) {
  BoardContent content;
  content.groups = {{"group.grove.3", 2}, {"group.rubble.2", 5}, {"", 9}};  // plain groups stay unnamed
  content.objects = {Object(2, {2, 0}, 5, 1, 60.0f), Object(2, {3, 0}, 5, 2, 120.0f), Object(5, {-3, 2}, 6, 0, 0.0f),
                     Object(9, {0, 4}, 0, 1, 300.0f), Object(9, {-5, -4}, 0, 0, 240.0f)};
  // The optional fields are spread over several objects, so the others also prove that a field
  // left at its default comes back as the default.
  content.objects[2].messageKey = "message.rubble";
  content.objects[3].trigger = {3, true};
  content.objects[4].markers = std::vector<ObjectMarkerEntry>{{4, 1, 7}, {0, 2, 1}};
  content.objects[4].showIndicator = true;

  content.tiles.push_back(CaptureLive(factory->SpawnTile(4), {0, 0}, 60.0f));
  content.tiles.push_back(CaptureLive(factory->SpawnTile(2), {1, 1}, 180.0f));
  engine::GameObject* piece = engine::Instantiate(map->complexPieces[3]);
  factory->SetupTileVisuals(*piece->GetComponent<HexTile>());  // as a placed piece has it
  content.tiles.push_back(CaptureLive(piece, {-4, 0}, 0.0f));
  content.tiles.push_back(CaptureLive(engine::Instantiate(map->tileEntries[1].prefab), {4, -2}, 240.0f));
  for (const TileSaveRecord& record : content.tiles) {
    for (const EdgeRecord& edge : record.edges) ASSERT_NE(edge.kind, 0) << "a kind-0 side is drawn again on load";
  }
  content.markerCells = {{5, 5}, {-6, 1}, {0, 4}};
  // Capturing ran on the same global counters. Starting them over means that the group counter
  // checked at the end was raised by the load itself.
  BoardObjectGroup::Reset();
  HexTile::ResetIdCounter();
  StepFrames(1);

  map->LoadBoardContent(content);
  StepFrames(3);
  BoardContent again = Export();

  EXPECT_EQ(again.groups, content.groups);

  ASSERT_EQ(again.tiles.size(), content.tiles.size());
  for (std::size_t i = 0; i < content.tiles.size(); ++i) {
    ExpectSameAngle(again.tiles[i].angle, content.tiles[i].angle, "tile angle");
    // Once the angle has passed with its tolerance it is copied over, so that the exact comparison
    // of the whole record can't fail on rounding.
    again.tiles[i].angle = content.tiles[i].angle;
    EXPECT_EQ(again.tiles[i], content.tiles[i]) << "tile " << i;
  }

  // Objects may be exported in another order than they were loaded, so both lists are sorted by
  // cell. No two objects share a cell, which makes the order unique. Tiles are compared without
  // sorting, so their order has to survive the load.
  auto byCell = [](const PlacedObjectRecord& a, const PlacedObjectRecord& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
  auto objects = content.objects;
  std::sort(objects.begin(), objects.end(), byCell);
  std::sort(again.objects.begin(), again.objects.end(), byCell);
  ASSERT_EQ(again.objects.size(), objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ExpectSameAngle(again.objects[i].angle, objects[i].angle, "object angle");
    again.objects[i].angle = objects[i].angle;
    EXPECT_EQ(again.objects[i], objects[i]) << "object at " << objects[i].x << ", " << objects[i].y;
  }

  auto byXy = [](HexCell a, HexCell b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
  auto markers = content.markerCells;
  std::sort(markers.begin(), markers.end(), byXy);
  std::sort(again.markerCells.begin(), again.markerCells.end(), byXy);
  EXPECT_EQ(again.markerCells, markers);
  // The highest loaded id is 9. With the counter at 9 or more, a group made later can't take an id
  // that a loaded group already has.
  EXPECT_GE(BoardObjectGroup::IdCounter(), 9);
}

// An object without a matching entry still becomes something, while a tile without a matching
// prefab becomes nothing.
TEST_F(MapManagerContentTest, UnknownKindsPiecesAndPowersFallBackOrRestoreNothing) {
  BoardContent content;
  content.objects = {Object(0, {2, 2}, 20, 0, 0.0f)};
  TileSaveRecord piece;
  piece.kind = 6;
  // A complex uses building types 0 to 5, so 6 is the first one without a piece.
  piece.building.buildingType = 6;
  piece.x = 1;
  TileSaveRecord power;
  power.kind = 8;
  power.power.kind = 17;  // no power tile has it
  power.x = 2;
  content.tiles = {piece, power};
  map->LoadBoardContent(content);
  StepFrames(3);

  const BoardObject* object = HexGridRegistry::ObjectAt({2, 2}).Get();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->kind, 0);  // the filler
  EXPECT_TRUE(LiveTiles().empty());
  // Called directly, the restore reports the same failure as a null tile, so a caller has to check
  // the result.
  EXPECT_EQ(map->RestoreTileFromRecord(piece), nullptr);
  EXPECT_EQ(map->RestoreTileFromRecord(power), nullptr);
}

TEST_F(MapManagerContentTest, OnlyActiveTilesGrowTheBoxAndNoneGetsAMarker) {
  TileSaveRecord inactive = HexTile::CaptureRecord(*testing::MakeTile({0, 0}));
  // The tile served only as a source for the record; removing it leaves the board empty for the
  // two restores.
  engine::Runtime::Current().DestroyImmediate(&HexGridRegistry::TileAt({0, 0})->GetGameObject());
  inactive.x = 6;
  inactive.edges.assign(6, EdgeRecord{2, 0});
  // Differs from the first record only in its cell and its active flag, so the flag accounts for
  // the different effect on the box.
  TileSaveRecord active = inactive;
  active.x = -4;
  active.y = 3;
  active.active = true;

  map->RestoreTileFromRecord(inactive);
  // The inactive tile at x = 6 would have raised maxX to 6 if it counted.
  EXPECT_EQ((std::vector<int>{map->minX, map->maxX, map->minY, map->maxY}), (std::vector<int>{0, 0, 0, 0}));
  map->RestoreTileFromRecord(active);
  // From a box of zeros, the cell (-4, 3) lowers minX to -4 and raises maxY to 3; maxX and minY
  // stay at 0.
  EXPECT_EQ((std::vector<int>{map->minX, map->maxX, map->minY, map->maxY}), (std::vector<int>{-4, 0, 0, 3}));
  EXPECT_TRUE(MarkerCells().empty());
}

TEST_F(MapManagerContentTest, AnObjectIsToldOfItsTileOncePerLoad) {
  BoardContent content;
  content.objects = {Object(1, {1, 0}, kCountingKind, 0, 0.0f)};
  // Captured before the object exists, so the notice counted below can come only from the load.
  content.tiles.push_back(CaptureLive(factory->SpawnTile(2), {1, 0}, 0.0f));
  map->LoadBoardContent(content);
  // The cast gives null if the load fell back to another prefab, which the next check catches
  // before the count is read.
  const auto* counting = dynamic_cast<const CountingObject*>(HexGridRegistry::ObjectAt({1, 0}).Get());
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(counting->placed, 1);
}

TEST_F(MapManagerContentTest, LoadedGroupsKeepTheirIdsAndOrphansMergeWithTheirNeighbours) {
  BoardContent content;
  content.groups = {{"", 4}};
  // The second object names group 30, which the content doesn't list, and lies right beside the
  // first one.
  content.objects = {Object(4, {0, 0}, 5, 0, 0.0f), Object(30, {1, 0}, 5, 0, 0.0f)};
  map->LoadBoardContent(content);
  const auto group = HexGridRegistry::ObjectAt({0, 0})->group;
  EXPECT_EQ(group->id, 4);
  EXPECT_EQ(HexGridRegistry::ObjectAt({1, 0})->group, group);  // its new group (id 5) merged into 4
  // Loading group 4 moves the counter to 4 and the orphan's new group takes 5; the merge doesn't
  // give that id back.
  EXPECT_EQ(BoardObjectGroup::IdCounter(), 5);
  EXPECT_EQ(BoardObjectGroup::Registry().size(), 1u);
}

}  // namespace
}  // namespace gamecore
