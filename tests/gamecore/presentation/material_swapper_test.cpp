// The active-source count and the second material slot it drives.
#include "gamecore/presentation/material_swapper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class MaterialSwapperTest : public testing::GameTest {
 protected:
  HexTile* MakeTile(const char* name) { return engine::GameObject::Create(name)->AddComponent<HexTile>(); }
};

TEST_F(MaterialSwapperTest, CountsSourcesWhoseGroupHoldsTheTileUntilReset) {
  HexTile* tile = MakeTile("tile");
  HexTile* first = MakeTile("first");
  HexTile* second = MakeTile("second");
  HexTile* lonely = MakeTile("lonely");  // an empty group never counts
  first->groups.committedGroup = {first, tile};
  second->groups.committedGroup = {tile, second};
  auto* renderer = tile->GetGameObject().AddComponent<engine::Renderer>();
  renderer->materials = {"ground", "plain"};
  auto* swapper = tile->GetGameObject().AddComponent<MaterialSwapper>();
  swapper->renderer = renderer;
  swapper->plainMaterial = "plain";
  swapper->markedMaterial = "marked";

  swapper->SetStateFor(*tile, {first, lonely});
  swapper->SetStateFor(*tile, {second});
  EXPECT_EQ(swapper->ActiveSourceCount, 2);
  EXPECT_EQ(renderer->materials[1], "marked");
  EXPECT_EQ(renderer->materials[0], "ground");

  swapper->ResetState();
  EXPECT_EQ(swapper->ActiveSourceCount, 0);
  EXPECT_EQ(renderer->materials[1], "plain");

  swapper->AddActiveSource();
  EXPECT_EQ(swapper->ActiveSourceCount, 1);
  EXPECT_EQ(renderer->materials[1], "marked");
}

}  // namespace
}  // namespace gamecore
