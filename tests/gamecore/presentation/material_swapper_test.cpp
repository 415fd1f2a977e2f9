// The active-source count and the second material slot it drives.
#include "gamecore/presentation/material_swapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_tile.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks how a MaterialSwapper counts active sources and shows the result in the renderer's second
// material slot. SetStateFor adds the sources whose committed group holds the given tile,
// AddActiveSource adds one directly, and ResetState returns to zero. The slot shows the active
// material while the count is above zero and the inactive one after a reset; the first slot is
// never swapped.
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
  engine::Material* ground = engine::Material::Create("ground");
  engine::Material* plain = engine::Material::Create("plain");
  engine::Material* marked = engine::Material::Create("marked");
  auto* part = engine::GameObject::Create("model", &tile->GetGameObject());
  // Kept inactive until the slots and both state materials are set, because the wake reads the
  // renderer's materials.
  part->SetActive(false);
  auto* renderer = part->AddComponent<engine::Renderer>();
  renderer->SetSharedMaterials({engine::Ref<engine::Material>(ground), engine::Ref<engine::Material>(plain)});
  auto* swapper = part->AddComponent<MaterialSwapper>();
  swapper->inactiveMaterial = plain;
  swapper->activeMaterial = marked;
  part->SetActive(true);
  // The wake took the renderer's own instances: the shared assets stay untouched.
  ASSERT_EQ(swapper->renderer.Get(), renderer);
  ASSERT_EQ(swapper->materials.size(), 2u);
  EXPECT_EQ(swapper->materials[0]->Name(), "ground (Instance)");
  const engine::Ref<engine::Material> groundInstance = swapper->materials[0];

  // Only first counts here, since its group holds the tile and the group of lonely is empty. The
  // next call adds second to the count instead of starting over, which gives 2.
  swapper->SetStateFor(*tile, {first, lonely});
  swapper->SetStateFor(*tile, {second});
  EXPECT_EQ(swapper->ActiveSourceCount, 2);
  EXPECT_EQ(renderer->SharedMaterials()[1].Get(), marked);
  EXPECT_EQ(renderer->SharedMaterials()[0], groundInstance);

  swapper->ResetState();
  EXPECT_EQ(swapper->ActiveSourceCount, 0);
  // The slot now holds the plain asset itself, not the instance the wake had made from it.
  EXPECT_EQ(renderer->SharedMaterials()[1].Get(), plain);

  // No tile or group is involved here, so the count goes up by one without any check.
  swapper->AddActiveSource();
  EXPECT_EQ(swapper->ActiveSourceCount, 1);
  EXPECT_EQ(renderer->SharedMaterials()[1].Get(), marked);

  // The Ref to the first slot's instance was taken earlier, so it can show that the instance dies
  // with the renderer while the ground asset lives on.
  engine::Runtime::Current().DestroyImmediate(part);
  EXPECT_FALSE(groundInstance.IsAlive()) << "the renderer's instances go with it";
  EXPECT_TRUE(engine::Ref<engine::Material>(ground).IsAlive());
}

TEST_F(MaterialSwapperTest, ARendererWithOneSlotCannotTakeAState) {
  auto* part = engine::GameObject::Create("model");
  part->SetActive(false);
  part->AddComponent<engine::Renderer>()->SetSharedMaterials({engine::Ref<engine::Material>(engine::Material::Create("one"))});
  auto* swapper = part->AddComponent<MaterialSwapper>();
  part->SetActive(true);
  // The state belongs in slot index 1, which a list of one material lacks. The wake accepts such a
  // renderer, and the error comes only with the first change of state.
  EXPECT_THROW(swapper->AddActiveSource(), std::out_of_range);
}

}  // namespace
}  // namespace gamecore
