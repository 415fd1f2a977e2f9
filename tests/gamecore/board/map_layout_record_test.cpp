// Tests of MapLayoutRecord: the migrations, the upgrade results and the field table.
#include "gamecore/board/map_layout_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/json_utility.h"

namespace gamecore {
namespace {

TileSaveRecord TileOfKind(std::int32_t kind, std::vector<std::int32_t> edgeKinds = {2, 2, 2, 2, 2, 2}) {
  TileSaveRecord tile;
  tile.kind = kind;
  for (std::int32_t edge : edgeKinds) tile.edges.push_back({edge, 0});
  return tile;
}

PlacedObjectRecord ObjectOfKind(std::int32_t kind) {
  PlacedObjectRecord object;
  object.kind = kind;
  return object;
}

std::vector<std::int32_t> EdgeKinds(const TileSaveRecord& tile) {
  std::vector<std::int32_t> kinds;
  for (const EdgeRecord& edge : tile.edges) kinds.push_back(edge.kind);
  return kinds;
}

std::vector<std::int32_t> Keys(const MapLayoutRecord& layout) {
  std::vector<std::int32_t> keys;
  for (const LayoutParameter& p : layout.parameters) keys.push_back(p.key);
  return keys;
}

// Describes the tile that an upgrade from version 3 or older appends: kind 5, active, at the
// origin, with six sides of kind 3.
void ExpectFreshStartTile(const TileSaveRecord& tile) {
  EXPECT_EQ(tile.kind, 5);
  EXPECT_EQ(tile.id, 0);
  EXPECT_EQ(tile.x, 0);
  EXPECT_EQ(tile.y, 0);
  EXPECT_TRUE(tile.active);
  EXPECT_EQ(EdgeKinds(tile), (std::vector<std::int32_t>{3, 3, 3, 3, 3, 3}));
}

// arrange must set a version below 8 or leave the default 0. Upgrade then runs every step from
// there on, so check sees the result of the whole chain and not of one step.
struct MigrationCase {
  const char* name;
  std::function<void(MapLayoutRecord&)> arrange;
  std::function<void(const MapLayoutRecord&)> check;
};

TEST(MapLayoutRecord, MigrationsFromEachOlderVersion) {
  const std::vector<MigrationCase> cases = {
      {"v0 building level 2 gets bonus 40",
       [](MapLayoutRecord& l) {
         // Later steps run on this layout as well and add a start tile, but at the end, so index 0
         // is still the tile made here.
         l.version = 0;
         l.content.tiles.push_back(TileOfKind(6));
         l.content.tiles.back().building.level = 2;
       },
       [](const MapLayoutRecord& l) { EXPECT_EQ(l.content.tiles[0].building.percent, 40); }},
      {"v3 kind-5 tiles become 2 and 7, a fresh start tile last",
       [](MapLayoutRecord& l) {
         // Both tiles have kind 5 and only their sides tell them apart: the one with a 3 becomes
         // kind 2 and its 3 becomes 1, the one with six sides of 2 becomes kind 7. The new start
         // tile keeps its sides of 3, so it has to be added after the sides are converted.
         l.version = 3;
         l.content.tiles.push_back(TileOfKind(5, {3, 2, 2, 2, 2, 2}));
         l.content.tiles.push_back(TileOfKind(5));
       },
       [](const MapLayoutRecord& l) {
         ASSERT_EQ(l.content.tiles.size(), 3u);
         EXPECT_EQ(l.content.tiles[0].kind, 2);
         EXPECT_EQ(EdgeKinds(l.content.tiles[0]), (std::vector<std::int32_t>{1, 2, 2, 2, 2, 2}));
         EXPECT_EQ(l.content.tiles[1].kind, 7);
         ExpectFreshStartTile(l.content.tiles[2]);
       }},
      {"v3 universal sides become connectors, variants kept",
       [](MapLayoutRecord& l) {
         // Of these sides only the 3 changes. Its variant is set to 2 because the helper gives 0,
         // which could not show whether the variant was kept.
         l.version = 3;
         l.content.tiles.push_back(TileOfKind(0, {3, 1, 4, 5, 6, 8}));
         l.content.tiles[0].edges[0].variant = 2;
       },
       [](const MapLayoutRecord& l) {
         EXPECT_EQ(EdgeKinds(l.content.tiles[0]), (std::vector<std::int32_t>{1, 1, 4, 5, 6, 8}));
         EXPECT_EQ(l.content.tiles[0].edges[0].variant, 2);
         EXPECT_EQ(l.content.tiles[0].kind, 0);
       }},
      {"v2 without parameters gets the nine defaults",
       [](MapLayoutRecord& l) { l.version = 2; },
       [](const MapLayoutRecord& l) {
         // The order is part of the result: it follows the values, from 0 up to 30, and not the
         // keys.
         EXPECT_EQ(l.parameters, (std::vector<LayoutParameter>{
                                     {0, 0}, {1, 0}, {2, 5}, {8, 10}, {7, 10}, {4, 15}, {6, 20}, {3, 25}, {5, 30}}));
       }},
      {"v2 reduced set without parameters ends with four",
       [](MapLayoutRecord& l) {
         l.version = 2;
         l.reducedSet = true;
       },
       [](const MapLayoutRecord& l) {
         EXPECT_EQ(l.parameters, (std::vector<LayoutParameter>{{0, 0}, {1, 0}, {2, 5}, {8, 10}}));
       }},
      {"v2 with parameters gets no defaults",
       [](MapLayoutRecord& l) {
         // A single entry is enough to hold the defaults back, even for keys it does not contain.
         l.version = 2;
         l.parameters = {{5, 1}};
       },
       [](const MapLayoutRecord& l) { EXPECT_EQ(l.parameters, (std::vector<LayoutParameter>{{5, 1}})); }},
      {"v6 groups 4, 7, 4, 4, 9 become 4, 7, 9, first of each kept",
       [](MapLayoutRecord& l) {
         // The number decides what is a duplicate, not the text. "c" is dropped though "b" stands
         // between it and "a", so duplicates need not be neighbours, and the survivors keep their
         // order.
         l.version = 6;
         l.content.groups = {{"a", 4}, {"b", 7}, {"c", 4}, {"d", 4}, {"e", 9}};
       },
       [](const MapLayoutRecord& l) {
         EXPECT_EQ(l.content.groups, (std::vector<GroupRecord>{{"a", 4}, {"b", 7}, {"e", 9}}));
       }},
      {"v4 reduced set object kinds 0, 3, 2, 7 become 0, 0, 2, 0",
       [](MapLayoutRecord& l) {
         // With the reduced set, 0 and 2 stay while 3 and 7 fall back to 0. Only the kinds change,
         // so the list stays four long.
         l.version = 4;
         l.reducedSet = true;
         for (int kind : {0, 3, 2, 7}) l.content.objects.push_back(ObjectOfKind(kind));
       },
       [](const MapLayoutRecord& l) {
         std::vector<std::int32_t> kinds;
         for (const auto& o : l.content.objects) kinds.push_back(o.kind);
         EXPECT_EQ(kinds, (std::vector<std::int32_t>{0, 0, 2, 0}));
       }},
      {"v4 object kinds stay without the reduced set",
       [](MapLayoutRecord& l) {
         l.version = 4;
         for (int kind : {0, 3, 2, 7}) l.content.objects.push_back(ObjectOfKind(kind));
       },
       [](const MapLayoutRecord& l) {
         std::vector<std::int32_t> kinds;
         for (const auto& o : l.content.objects) kinds.push_back(o.kind);
         EXPECT_EQ(kinds, (std::vector<std::int32_t>{0, 3, 2, 7}));
       }},
      {"v7 reduced set keeps keys 0, 1, 2 and 8 only; negative keys go",
       [](MapLayoutRecord& l) {
         // The survivors keep their order in the list and are not sorted: 3, -1 and 9 drop out,
         // and 0, 2, 8, 1 remain.
         l.version = 7;
         l.reducedSet = true;
         l.parameters = {{0, 1}, {3, 1}, {2, 1}, {-1, 1}, {8, 1}, {9, 1}, {1, 1}};
       },
       [](const MapLayoutRecord& l) { EXPECT_EQ(Keys(l), (std::vector<std::int32_t>{0, 2, 8, 1})); }},
  };
  for (const MigrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    MapLayoutRecord layout;
    c.arrange(layout);
    EXPECT_EQ(layout.Upgrade(), LayoutUpgrade::Upgraded);
    EXPECT_EQ(layout.version, 8);
    c.check(layout);
  }
}

TEST(MapLayoutRecord, VersionZeroRunsAllEightStepsInOrder) {
  MapLayoutRecord layout;
  layout.reducedSet = true;
  EXPECT_EQ(layout.Upgrade(), LayoutUpgrade::Upgraded);
  // Step 3's defaults are pruned by step 8 to the reduced four; step 4 appended the start tile.
  EXPECT_EQ(layout.parameters, (std::vector<LayoutParameter>{{0, 0}, {1, 0}, {2, 5}, {8, 10}}));
  ASSERT_EQ(layout.content.tiles.size(), 1u);
  ExpectFreshStartTile(layout.content.tiles[0]);
}

TEST(MapLayoutRecord, CurrentAndUnsupportedVersionsChangeNothing) {
  for (std::int32_t version : {8, 9, -1, 1000}) {
    SCOPED_TRACE(version);
    MapLayoutRecord layout;
    layout.version = version;
    // Two groups with the same number are what an upgrade from version 6 reduces to one. If that
    // step ran for one of these versions, the comparison with the copy would show it.
    layout.content.groups = {{"", 4}, {"", 4}};
    const MapLayoutRecord before = layout;
    EXPECT_EQ(layout.Upgrade(), version == 8 ? LayoutUpgrade::Current : LayoutUpgrade::Unsupported);
    EXPECT_EQ(layout, before);
  }
}

TEST(MapLayoutRecord, StoresEveryFieldUnderItsNameInOrder) {
  MapLayoutRecord layout;
  layout.version = 8;
  layout.levelId = "id";
  layout.extraRef = "creator text";
  layout.content.markerCells = {HexCell{3, -2}};
  layout.shape.expandingMap = true;
  const std::string text = engine::JsonUtility::ToJson(layout);
  const char* order[] = {"\"version\"",     "\"levelId\"",    "\"textKeyA\"",   "\"textKeyB\"",
                         "\"introKey\"",    "\"outroKey\"",   "\"extraRef\"",   "\"randomSeed\"",
                         "\"clearRadius\"", "\"content\"",    "\"startLives\"", "\"playMode\"",
                         "\"goalType\"",    "\"goalVariant\"", "\"goalTarget\"", "\"unlocks\"",
                         "\"parameters\"",  "\"shape\"",      "\"reducedSet\"", "\"thumbnailKeyEnabled\""};
  std::size_t at = 0;
  for (const char* name : order) {
    // Each search starts where the last name was found, so the names must appear in this order and
    // not merely be present.
    const std::size_t found = text.find(name, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
  EXPECT_NE(text.find("\"markerCells\":[{\"x\":3,\"y\":-2}]"), std::string::npos);
  EXPECT_NE(text.find("\"shape\":{\"halfSize\":0,\"expandingMap\":true,\"setupA\":[]"), std::string::npos);
  // Reading the text back checks the other direction: a field that is written but not read would
  // differ here, provided its value is not the default.
  EXPECT_EQ(engine::JsonUtility::FromJson<MapLayoutRecord>(text), layout);
}

TEST(MapLayoutRecord, CloneOwnsItsLists) {
  MapLayoutRecord layout;
  layout.parameters = {{1, 2}};
  layout.content.tiles.push_back(TileOfKind(2));
  MapLayoutRecord copy = layout.Clone();
  // Changes one value in a list of the record itself and one deeper down, in a tile's edges, so a
  // list shared at either depth would show in the original.
  copy.parameters[0].value = 9;
  copy.content.tiles[0].edges[0].kind = 7;
  EXPECT_EQ(layout.parameters[0].value, 2);
  EXPECT_EQ(layout.content.tiles[0].edges[0].kind, 2);
}

TEST(MapLayoutRecord, UnsignedSeedKeepsItsBits) {
  // The 32 bits are kept and read as signed: all ones become -1, the top bit alone becomes the
  // smallest value, and anything below 2^31 stays the same number.
  EXPECT_EQ(MapLayoutRecord::SeedFromBits(0xFFFFFFFFu), -1);
  EXPECT_EQ(MapLayoutRecord::SeedFromBits(0x80000000u), INT32_MIN);
  EXPECT_EQ(MapLayoutRecord::SeedFromBits(12345u), 12345);
}

}  // namespace
}  // namespace gamecore
