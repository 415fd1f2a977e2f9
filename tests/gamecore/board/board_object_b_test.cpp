// BoardObjectB::ConvertTile: the side kinds, the held-tile rule and the fade of the dressings.
#include "gamecore/board/board_object_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/tile_conversion_parts.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/interaction/placement_controller.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeKinds;
using gamecore::testing::EdgeOf;
using gamecore::testing::MakeEdgedTile;
using BoardObjectBTest = gamecore::testing::GameTest;

// Reads the six sides in index order, so a whole tile can be compared at once. The tile must have
// an edge at every index, since the result of EdgeOf is used unchecked.
EdgeKinds KindsOf(HexTile* tile) {
  EdgeKinds kinds{};
  for (int i = 0; i < 6; ++i) kinds[static_cast<std::size_t>(i)] = EdgeOf(tile, i)->kind;
  return kinds;
}

// ConvertTile changes the side kinds at once but fades over later frames, so the scene gets a
// CoroutineRunner before each test.
class ConvertTileTest : public BoardObjectBTest {
 protected:
  void SetUp() override {
    BoardObjectBTest::SetUp();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  }
  // Lets the fade and relink routines finish.
  void Settle() { StepFrames(90, 1.0 / 60.0); }
};

TEST_F(ConvertTileTest, SidesBecomeSevenOrEightKeepingConnectorsUniversalAndJoinedSides) {
  const EdgeKinds sides{1, 3, 6, 4, 2, 0};
  HexTile* plain = MakeEdgedTile({0, 0}, sides);
  BoardObjectB::ConvertTile(plain, false);
  // Kinds 1 and 3 stay, and the rest become 7. With the flag true, below, 6 stays too and 4, 2 and
  // 0 become 8.
  EXPECT_EQ(KindsOf(plain), (EdgeKinds{1, 3, 7, 7, 7, 7}));
  HexTile* joined = MakeEdgedTile({3, 0}, sides);
  BoardObjectB::ConvertTile(joined, true);
  EXPECT_EQ(KindsOf(joined), (EdgeKinds{1, 3, 6, 8, 8, 8}));
  BoardObjectB::ConvertTile(nullptr, false);  // nothing to convert
  Settle();
}

TEST_F(ConvertTileTest, AHeldTileIsConvertedOnlyWhileCommitting) {
  auto* controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
  HexTile* held = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  controller->HeldTile = held;
  BoardObjectB::ConvertTile(held, false);
  EXPECT_EQ(KindsOf(held), (EdgeKinds{2, 2, 2, 2, 2, 2}));
  // The same call on the same held tile now goes through, so this flag alone makes the difference.
  controller->Committing = true;
  BoardObjectB::ConvertTile(held, false);
  EXPECT_EQ(KindsOf(held), (EdgeKinds{7, 7, 7, 7, 7, 7}));
  Settle();
}

TEST_F(ConvertTileTest, DressingsFadeOverOneUnscaledSecondOnMaterialCopies) {
  HexTile* tile = MakeEdgedTile({0, 0}, {4, 2, 2, 2, 2, 2});
  tile->kind = 0;
  const auto makeDressing = [&](const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, &tile->GetGameObject());
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->materials = {name + ".mat"};
    return renderer;
  };
  engine::Renderer* network = makeDressing("kind4");
  tile->kind4TileVariants.push_back(VisualVariant{false, {engine::Ref<engine::GameObject>(&network->GetGameObject())}});
  auto* parts = tile->GetGameObject().AddComponent<TileConversionParts>();
  engine::Renderer* base = makeDressing("base");
  parts->baseRenderers.emplace_back(base);
  engine::Renderer* building = makeDressing("building");
  parts->buildingVisual = &building->GetGameObject();

  BoardObjectB::ConvertTile(tile, false);
  // Taken before any frame runs, since the copy is made during the call itself. Holding a Ref lets
  // the test see later that the copy was destroyed.
  const engine::Ref<engine::Material> copy = network->MaterialCopies().at(0);
  ASSERT_TRUE(copy.IsAlive());
  EXPECT_EQ(copy->Name(), "kind4.mat (Instance)");
  ASSERT_EQ(base->MaterialCopies().size(), 1u);
  ASSERT_EQ(building->MaterialCopies().size(), 1u);

  engine::Time::SetTimeScale(0.0f);  // the fade ignores the time scale
  StepFrames(30, 1.0 / 60.0);
  // 30 frames of 1/60 s are half of the one-second fade. The tolerance of 0.02 is a little more
  // than one frame's step of about 0.017.
  EXPECT_NEAR(copy->GetFloat(board_object_texts::kConversionProperty), 0.5f, 0.02f);
  // 61 frames in all, about 1.017 s, so the fade has just passed its end.
  StepFrames(31, 1.0 / 60.0);
  EXPECT_FALSE(copy.IsAlive());  // the copy is destroyed once the fade reaches 1
  EXPECT_FALSE(network->GetGameObject().ActiveSelf());
  // The base loses only its renderer, whereas the other two dressings have their whole objects
  // switched off.
  EXPECT_FALSE(base->Enabled());
  EXPECT_FALSE(building->GetGameObject().ActiveSelf());
  engine::Time::SetTimeScale(1.0f);
  Settle();
}

}  // namespace
}  // namespace gamecore
