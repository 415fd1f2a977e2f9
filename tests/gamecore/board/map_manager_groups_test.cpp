// MapManager object groups: the cell filter, free cells near a group, member placement with its
// cover, merging touching groups and finding groups by id.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "content/board/board_object_prefabs.h"
#include "engine/core/prefab.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using testing::MapManagerFixture;

// Checks how cells are chosen for object groups and what happens to the groups when a member is
// placed. A cell filter is a sum of flags that the tests hand to the map manager; the group
// registry is global, so tests that depend on exact ids call BoardObjectGroup::Reset before making
// a group. Placing a member can merge groups, after which the surviving group owns the members and
// the others leave the registry.
class MapManagerGroupsTest : public MapManagerFixture {
 protected:
  void SetUp() override {
    MapManagerFixture::SetUp();
    // A box wide enough for every cell used here.
    map->minX = map->minY = -10;
    map->maxX = map->maxY = 10;
  }
  // AddCellIfAllowed reports through the list: an accepted cell is appended, a refused one leaves
  // the list empty.
  bool Allowed(HexCell cell, int filter) const {
    std::vector<HexCell> cells;
    map->AddCellIfAllowed(cell, filter, cells);
    return !cells.empty();
  }
};

TEST_F(MapManagerGroupsTest, TheCellFilterAcceptsAndRefusesAsItsFlagsSay) {
  testing::MakeTile({0, 0});                    // beside (1, 0)
  // The kind is changed after the tile is on its cell; the two kind-6 cases below rely on it.
  testing::MakeTile({5, 5})->kind = 6;           // a building tile on (5, 5)
  PutObject({-5, -5}, 0);                        // plain object
  struct Case {
    const char* what;
    HexCell cell;
    int filter;
    bool allowed;
  };
  // Flags add up, so 49 is 1 + 16 + 32. Flag 16 drops the test for neighbouring tiles, 4 lets in
  // cells outside the box and 8 refuses even plain objects. For the kind-6 tile flag 1 alone is
  // not enough.
  const Case cases[] = {
      {"empty cell beside a tile", {1, 0}, 0, false},
      {"beside a tile, neighbour test off", {1, 0}, 16, true},
      {"under a kind-6 tile", {5, 5}, 1, false},
      {"under a kind-6 tile with 1, 16, 32", {5, 5}, 49, true},
      {"plain object, any object refused", {-5, -5}, 8, false},
      {"plain object", {-5, -5}, 0, true},
      {"outside the map", {20, 0}, 0, false},
      {"outside the map allowed", {20, 0}, 4, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Allowed(c.cell, c.filter), c.allowed) << c.what << ", filter " << c.filter;
}

TEST_F(MapManagerGroupsTest, AFreeCellNearAGroupIsNeverItsOwnOrAKind1Cell) {
  BoardObject* a = PutObject({0, 0}, 5);
  BoardObject* b = PutObject({1, 0}, 5);
  auto group = GroupOf({a, b});
  PutObject({-1, 0}, 1);
  PutObject({0, 1}, 1);
  std::set<std::pair<int, int>> seen;
  // The choice is random, so many draws are needed before every possible cell has very likely been
  // seen at least once.
  for (int i = 0; i < 200; ++i) {
    HexCell cell;
    ASSERT_TRUE(map->FindFreeCellNear(*group, MapManager::kAllowObjects, cell));
    seen.insert({cell.x, cell.y});
  }
  EXPECT_FALSE(seen.contains({0, 0}));
  EXPECT_FALSE(seen.contains({1, 0}));
  EXPECT_FALSE(seen.contains({-1, 0}));
  EXPECT_FALSE(seen.contains({0, 1}));
  // Two adjacent cells have twelve neighbour places, two of them shared, which makes ten cells.
  // Those include both members and the two kind-1 cells, so six remain.
  EXPECT_EQ(seen.size(), 6u);  // the two members' ten neighbours without the four above
}

TEST_F(MapManagerGroupsTest, AMemberBetweenTwoGroupsJoinsAllThreeInTheLowestId) {
  // Ids have to start at 1 again, because the test picks its groups by position: made[3] is group
  // 4 only then.
  BoardObjectGroup::Reset();
  // Holding all twelve groups here keeps the merged ones alive, so their pointers can still be
  // looked up in the registry afterwards.
  std::vector<std::shared_ptr<BoardObjectGroup>> made;
  for (int id = 1; id <= 12; ++id) made.push_back(std::make_shared<BoardObjectGroup>());
  auto& g4 = made[3];
  auto& g9 = made[8];
  auto& g12 = made[11];
  // Group 4 west of (0, 0) with a member further away; group 9 east of it.
  BoardObject* w = PutObject({-1, 0}, 5);
  BoardObject* far = PutObject({-2, 0}, 5);
  BoardObject* e = PutObject({1, 0}, 5);
  // The further member doesn't touch (0, 0), so it shows that a merge keeps the whole group and
  // not just the cell next to the new one.
  for (BoardObject* o : {w, far}) g4->AddMember(o);
  g9->AddMember(e);
  BoardObjectGroup::Register(g4);
  BoardObjectGroup::Register(g9);
  // The group builds its new member from this prefab, so it has to be set before PlaceGroupMember.
  g12->prefab = engine::PrefabRegistry::Find(content::kObjectX1Prefab);
  BoardObjectGroup::Register(g12);
  // The new member touches groups 4 and 9 while belonging to 12. The lowest id wins, although 12
  // is the group that asked for the placement.
  map->PlaceGroupMember(*g12, {0, 0});

  const BoardObject* placed = HexGridRegistry::ObjectAt({0, 0}).Get();
  ASSERT_NE(placed, nullptr);
  for (const BoardObject* o : {placed, static_cast<const BoardObject*>(w), static_cast<const BoardObject*>(far),
                               static_cast<const BoardObject*>(e)}) {
    EXPECT_EQ(o->group, g4);
  }
  // The west and the far member, the east one taken over from group 9, and the new one.
  EXPECT_EQ(g4->members.size(), 4u);
  EXPECT_TRUE(IsRegistered(g4.get()));
  EXPECT_FALSE(IsRegistered(g9.get()));
  EXPECT_FALSE(IsRegistered(g12.get()));
}

TEST_F(MapManagerGroupsTest, AMemberOnAnEmptyCellIsCoveredOneOverAnObjectIsNot) {
  auto group = std::make_shared<BoardObjectGroup>();
  group->prefab = engine::PrefabRegistry::Find(content::kObjectX1Prefab);
  BoardObjectGroup::Register(group);
  // Nothing is on the cell yet, so the member arrives together with a marker that covers it.
  map->PlaceGroupMember(*group, {2, 2});
  EXPECT_TRUE(HasMarker({2, 2}));
  // An object without a marker stands for ground that is already revealed; replacing it must not
  // hide the cell again.
  PutObject({4, 4}, 0);
  map->PlaceGroupMember(*group, {4, 4});
  EXPECT_FALSE(HasMarker({4, 4}));
  EXPECT_EQ(HexGridRegistry::ObjectAt({4, 4})->group, group);
}

TEST_F(MapManagerGroupsTest, CreateGroupStopsWhenNoCellQualifies) {
  // Only (1, 0) is free next to (0, 0), and the cells around (1, 0) all hold objects.
  for (HexCell c : {HexCell{-1, 0}, HexCell{-1, 1}, HexCell{0, 1}, HexCell{-1, -1}, HexCell{0, -1}}) PutObject(c, 1);
  for (HexCell c : {HexCell{1, 1}, HexCell{1, -1}, HexCell{2, 0}}) PutObject(c, 3);
  // Three members are asked for. The first takes (0, 0), the second the one free neighbour (1, 0),
  // and the third finds no cell, so the group ends with two and is still registered.
  auto group = map->CreateGroup(engine::PrefabRegistry::Find(content::kObjectX1Prefab), 3, {0, 0},
                                MapManager::kRefuseObjects);
  EXPECT_EQ(group->members.size(), 2u);
  EXPECT_TRUE(HexGridRegistry::ObjectAt({1, 0}).IsAlive());
  EXPECT_TRUE(IsRegistered(group.get()));
}

TEST_F(MapManagerGroupsTest, FindGroupByIdGivesTheRegisteredGroupOrANewUnregisteredOne) {
  BoardObjectGroup::Reset();
  auto first = std::make_shared<BoardObjectGroup>();  // id 1
  auto second = std::make_shared<BoardObjectGroup>();  // id 2
  BoardObjectGroup::Register(first);
  BoardObjectGroup::Register(second);
  EXPECT_EQ(MapManager::FindGroupById(2), second);
  const auto unknown = MapManager::FindGroupById(40);
  // The group returned for an unknown id carries the next free id, 3, and not the 40 asked for, so
  // a caller can't use the requested id to find it again.
  EXPECT_EQ(unknown->id, 3);
  EXPECT_FALSE(IsRegistered(unknown.get()));
}

}  // namespace
}  // namespace gamecore
