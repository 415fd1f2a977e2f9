// BoardObjectGroup: ids from records, names by kind, the editor rule and anchor cells.
#include "gamecore/board/board_object_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/prefab.h"
#include "gamecore/board/board_object.h"
#include "gamecore/core/session_controller.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using BoardObjectGroupTest = gamecore::testing::GameTest;

// The lambda captures the kind by value, so the prefab can still be built after this function has
// returned. The name contains the kind, which keeps the registrations of different kinds apart.
engine::PrefabRef PrefabOfKind(int kind) {
  return engine::PrefabRegistry::Register("Test/Kind" + std::to_string(kind), [kind] {
    engine::GameObject* root = engine::GameObject::Create("Object");
    root->AddComponent<BoardObject>()->kind = kind;
    return root;
  });
}

std::shared_ptr<BoardObjectGroup> GroupOf(int kind) {
  auto group = std::make_shared<BoardObjectGroup>();
  group->prefab = PrefabOfKind(kind);
  return group;
}

TEST_F(BoardObjectGroupTest, LoadedIdsRaiseTheCounter) {
  // The ids below are absolute, so the counter has to start from a known value. Loading 5 makes
  // the next new group 6, loading 3 into that group leaves the counter at 6, and one more group
  // takes 7.
  BoardObjectGroup::ResetIds();
  auto first = std::make_shared<BoardObjectGroup>();
  first->FromRecord({"", 5});
  auto second = std::make_shared<BoardObjectGroup>();
  EXPECT_EQ(second->id, 6);
  second->FromRecord({"", 3});
  EXPECT_EQ(BoardObjectGroup::IdCounter(), 6);
  EXPECT_EQ(BoardObjectGroup().id, 7);
}

TEST_F(BoardObjectGroupTest, NamesFollowTheKind) {
  auto single = GroupOf(7);
  single->RefreshName();
  EXPECT_EQ(single->name, "group.shrine.1");  // one name only
  auto shared = GroupOf(12);
  shared->RefreshName();
  EXPECT_EQ(shared->name, "group.default.1");
  auto plain = GroupOf(0);
  plain->RefreshName();
  EXPECT_EQ(plain->name, "");
  EXPECT_EQ(plain->DisplayName(), "Group " + std::to_string(plain->id));
  auto ranged = GroupOf(1);
  ranged->RefreshName();
  // The prefix is cut off because std::stoi needs the text to start with the number; only the
  // range is checked, not one fixed value.
  const int number = std::stoi(ranged->name.substr(std::string("group.thicket.").size()));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 26);
  EXPECT_EQ(ranged->DisplayName(), ranged->name);  // a key the table lacks shows itself
  auto loaded = GroupOf(1);
  // A name that came from a record survives RefreshName, so a loaded group is not renamed.
  loaded->FromRecord({"group.thicket.9", 40});
  loaded->RefreshName();
  EXPECT_EQ(loaded->name, "group.thicket.9");
  EXPECT_EQ(GroupOf(26)->name, "");
}

TEST_F(BoardObjectGroupTest, GroupsStayUnnamedInTheEditor) {
  // The editing session must exist before the refresh; the same kind 7 gets a name without it.
  engine::GameObject::Create("Session")->AddComponent<SessionController>()->editing = true;
  auto group = GroupOf(7);
  group->RefreshName();
  EXPECT_EQ(group->name, "");
}

TEST_F(BoardObjectGroupTest, AnchorCellsDropEmptyGroups) {
  auto empty = std::make_shared<BoardObjectGroup>();
  BoardObjectGroup::Register(empty);
  auto kept = std::make_shared<BoardObjectGroup>();
  kept->AddMember(gamecore::testing::MakeBoardObject(1));
  BoardObjectGroup::Register(kept);
  // This call comes before the registry is read, because the single entry checked next is what the
  // collection leaves behind.
  EXPECT_TRUE(BoardObjectGroup::CollectAnchorCells().empty());  // plain objects never spread
  ASSERT_EQ(BoardObjectGroup::Registry().size(), 1u);
  EXPECT_EQ(BoardObjectGroup::Registry()[0], kept);
}

}  // namespace
}  // namespace gamecore
