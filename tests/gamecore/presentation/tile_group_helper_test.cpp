// The group list, or nothing for an empty one.
#include "gamecore/presentation/tile_group_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks that a tile's group comes back as null while the committed list is empty, and otherwise
// as the address of the tile's own list, not a copy.
class TileGroupHelperTest : public testing::GameTest {};

TEST_F(TileGroupHelperTest, GivesTheGroupOnlyWhenItHasMembers) {
  HexTile* tile = engine::GameObject::Create("tile")->AddComponent<HexTile>();
  EXPECT_EQ(TileGroupHelper::GroupOrNull(*tile), nullptr);
  // The tile alone is already enough for a group.
  tile->groups.committedGroup = {tile};
  ASSERT_NE(TileGroupHelper::GroupOrNull(*tile), nullptr);
  EXPECT_EQ(TileGroupHelper::GroupOrNull(*tile), &tile->groups.committedGroup);
}

}  // namespace
}  // namespace gamecore
