// The tile prefabs of the content and the decorations they carry: the prefab checks, the
// whole-tile variant choice, the side variant picks and the dressing of one side.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/board/tile_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_prefab_check.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using TileDecorationTest = gamecore::testing::GameTest;

constexpr int W = 0, E = 3;

HexTile* Spawn(const char* prefab, HexCell cell) {
  engine::GameObject* object = engine::Instantiate(engine::PrefabRegistry::Find(prefab));
  auto* tile = object->GetComponent<HexTile>();
  tile->SetCell(cell);
  tile->CacheRotationOnEdges();
  return tile;
}

bool Shown(const VisualVariant& entry) {
  for (const auto& object : entry.objects) {
    if (!object->ActiveSelf()) return false;
  }
  return !entry.objects.empty();
}

// The draws an independent xorshift walk predicts: indices of Range(n) until accept(index).
std::vector<int> PredictDraws(std::uint32_t state, int n, const std::function<bool(int)>& accept) {
  std::vector<int> draws;
  for (;;) {
    const int index = static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * state) >> 32);
    state = XorShiftRandom::Step(state);
    draws.push_back(index);
    if (accept(index)) return draws;
  }
}

std::uint32_t StepTimes(std::uint32_t state, std::size_t times) {
  for (std::size_t i = 0; i < times; ++i) state = XorShiftRandom::Step(state);
  return state;
}

TEST_F(TileDecorationTest, TheContentTilePrefabsAreValidAndCarrySixEdges) {
  struct Case {
    const char* prefab;
    int tileKind;
    int edgeKind;
  };
  for (const Case c : {Case{content::kTilePrefab, 0, 2}, Case{content::kStartTilePrefab, 5, 3},
                       Case{content::kPowerTilePrefab, 8, 2}}) {
    HexTile* tile = Spawn(c.prefab, {0, 0});
    SCOPED_TRACE(c.prefab);
    EXPECT_TRUE(TilePrefabProblems(*tile).empty());
    EXPECT_EQ(tile->kind, c.tileKind);
    ASSERT_EQ(tile->edges.size(), 6u);
    EXPECT_EQ(tile->CountEdgesOfKind(c.edgeKind), 6);
    for (const auto& edge : tile->edges) {
      EXPECT_TRUE(edge->indicator.IsAlive());
      EXPECT_TRUE(edge->sideCap.IsAlive());
      EXPECT_EQ(edge->GetTile(), tile);
    }
    // Wake-up hid the redrawn side dressings and both whole-tile pools.
    EXPECT_FALSE(Shown(tile->kind4TileVariants[0]));
    EXPECT_FALSE(Shown(tile->kind5SideBase[3][0]));
    runtime().DestroyImmediate(&tile->GetGameObject());
  }
}

TEST_F(TileDecorationTest, APrefabWithInvalidTablesIsRefusedWithAClearErrorAndLeavesNothing) {
  struct Case {
    const char* name;
    std::function<void(HexTile&)> breakIt;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Short row", [](HexTile& t) { t.kind4SideVariants[2].pop_back(); }, "kind4SideVariants row 2 has 2 entries, row 0 has 3"},
      {"No plain side", [](HexTile& t) { for (auto& row : t.kind5SideVariants) for (auto& e : row) e.special = true; },
       "kind5SideVariants row 0 has no plain entry"},
      {"No special side", [](HexTile& t) { for (auto& row : t.kind4SideVariants) row[2].special = false; },
       "kind4SideVariants row 0 has no special entry, but the tile variant pool has one"},
      {"Only special pool", [](HexTile& t) { for (auto& e : t.kind5TileVariants) e.special = true; },
       "kind5TileVariants has no plain entry"},
      {"Five rows", [](HexTile& t) { t.kind3SideVariants.pop_back(); }, "kind3SideVariants has 5 rows, not 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto breakIt = c.breakIt;
    const auto prefab = engine::PrefabRegistry::Register(std::string("Broken/") + c.name, [breakIt] {
      engine::GameObject* root = content::BuildTileObject("Broken", content::TilePrefabSpec{});
      breakIt(*root->GetComponent<HexTile>());
      return content::FinishTilePrefab(root, "Broken");
    });
    const std::size_t before = runtime().GameObjectCount();
    try {
      engine::Instantiate(prefab);
      ADD_FAILURE() << "the prefab was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("Tile prefab 'Broken' is invalid"), std::string::npos);
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(runtime().GameObjectCount(), before);
  }
}

TEST_F(TileDecorationTest, AKind4SidePickRedrawsUntilTheFlagMatchesAndASpecialPickDressesTheWholeTile) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  for (const auto& edge : tile->edges) edge->kind = 4;
  TileEdge* edge = EdgeOf(tile, E);

  // Plain tile: only entries 0 and 1 of a row are plain.
  XorShiftRandom::Seed(12345);
  const std::uint32_t start = XorShiftRandom::State();
  const auto plainDraws = PredictDraws(start, 3, [](int i) { return i != 2; });
  edge->PickVariant();
  EXPECT_EQ(edge->variantIndex, plainDraws.back());
  EXPECT_EQ(XorShiftRandom::State(), StepTimes(start, plainDraws.size()));
  EXPECT_EQ(EdgeOf(tile, W)->variantIndex, -1);  // a plain pick is this side's alone

  // A special whole-tile decoration makes the side redraw until it lands on the special entry,
  // and that entry goes to all six sides.
  tile->variantMode = 4;
  tile->variantIndex = 2;
  ASSERT_TRUE(tile->IsSpecialVariant());
  EXPECT_TRUE(edge->IsVariantStale());
  const std::uint32_t before = XorShiftRandom::State();
  const auto specialDraws = PredictDraws(before, 3, [](int i) { return i == 2; });
  EXPECT_EQ(edge->GetVariantIndex(), 2);
  EXPECT_EQ(XorShiftRandom::State(), StepTimes(before, specialDraws.size()));
  for (const auto& e : tile->edges) {
    EXPECT_EQ(e->variantIndex, 2);
    EXPECT_EQ(e->variantKind, 4);
  }
  EXPECT_FALSE(edge->IsVariantStale());
}

TEST_F(TileDecorationTest, AKind6SideWithoutAFacingEdgePicksNothingAndTriesAgainEachTime) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  TileEdge* edge = EdgeOf(tile, E);
  edge->kind = 6;
  const std::uint32_t state = XorShiftRandom::State();
  EXPECT_EQ(edge->GetVariantIndex(), -1);
  EXPECT_EQ(edge->GetVariantIndex(), -1);
  EXPECT_EQ(XorShiftRandom::State(), state);  // no draw without a partner
  HexTile* other = Spawn(content::kTilePrefab, {1, 0});
  EdgeOf(other, W)->kind = 5;
  const int index = edge->GetVariantIndex();
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 2);
  EXPECT_EQ(XorShiftRandom::State(), XorShiftRandom::Step(state));  // exactly one draw
}

TEST_F(TileDecorationTest, PicksOnSidesOfOtherKinds) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  TileEdge* edge = EdgeOf(tile, E);
  for (const int kind : {0, 1, 7, 8}) {
    edge->kind = kind;
    edge->variantIndex = -1;
    EXPECT_EQ(edge->GetVariantIndex(), -1) << kind;
    EXPECT_EQ(edge->variantKind, kind);
  }
  edge->kind = 2;
  EXPECT_EQ(edge->GetVariantIndex(), -1);  // plain sides are dressed only on kind-1 tiles
  tile->kind = 1;
  EXPECT_GE(edge->GetVariantIndex(), 0);
  edge->kind = 3;
  const int kept = edge->GetVariantIndex();  // kind changed: picked again over the kind-3 table
  EXPECT_EQ(edge->variantKind, 3);
  EXPECT_EQ(edge->GetVariantIndex(), kept);  // not stale: kept
  edge->RestoreVariant(1);
  EXPECT_EQ(edge->GetSaveEntry(), (std::pair<int, int>{3, 1}));
}

TEST_F(TileDecorationTest, PickingOnATableWithoutAnEligibleEntryThrowsBeforeDrawing) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  for (auto& row : tile->kind5SideVariants) {
    for (auto& entry : row) entry.special = true;
  }
  TileEdge* edge = EdgeOf(tile, E);
  edge->kind = 5;
  const std::uint32_t state = XorShiftRandom::State();
  EXPECT_THROW(edge->PickVariant(), std::logic_error);
  EXPECT_EQ(XorShiftRandom::State(), state);
  tile->kind4TileVariants.clear();
  EXPECT_THROW(tile->ChooseTileVariant(4), std::logic_error);
  EXPECT_EQ(XorShiftRandom::State(), state);
}

TEST_F(TileDecorationTest, TheWholeTileVariantIsSpecialOnlyOnAFullyThemedTile) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  // Two kind-5 sides: the special entry 2 is never taken.
  EdgeOf(tile, 0)->kind = 5;
  EdgeOf(tile, 1)->kind = 5;
  for (int round = 0; round < 20; ++round) {
    tile->variantIndex = -1;
    tile->ChooseTileVariant(5);
    EXPECT_EQ(tile->variantMode, 5);
    ASSERT_NE(tile->variantIndex, 2);
    EXPECT_FALSE(tile->IsSpecialVariant());
    for (std::size_t i = 0; i < tile->kind5TileVariants.size(); ++i) {
      EXPECT_EQ(Shown(tile->kind5TileVariants[i]), static_cast<int>(i) == tile->variantIndex);
    }
  }
  // A kept plain choice stays without a draw.
  const int kept = tile->variantIndex;
  const std::uint32_t state = XorShiftRandom::State();
  tile->ChooseTileVariant(5);
  EXPECT_EQ(tile->variantIndex, kept);
  EXPECT_EQ(XorShiftRandom::State(), state);

  // A kept special choice on a tile that is not fully themed is drawn again.
  tile->variantIndex = 2;
  tile->ChooseTileVariant(5);
  EXPECT_NE(tile->variantIndex, 2);
  // On six kind-5 sides the special one is kept and shown.
  for (const auto& edge : tile->edges) edge->kind = 5;
  tile->variantIndex = 2;
  tile->ChooseTileVariant(5);
  EXPECT_EQ(tile->variantIndex, 2);
  EXPECT_TRUE(tile->IsSpecialVariant());
  EXPECT_TRUE(Shown(tile->kind5TileVariants[2]));

  // Another kind switches the mode and shows nothing.
  tile->ChooseTileVariant(2);
  EXPECT_EQ(tile->variantMode, 2);
  EXPECT_EQ(tile->variantIndex, 2);
  EXPECT_FALSE(tile->IsSpecialVariant());
  for (const auto& entry : tile->kind5TileVariants) EXPECT_FALSE(Shown(entry));
  for (const auto& entry : tile->kind4TileVariants) EXPECT_FALSE(Shown(entry));
}

TEST_F(TileDecorationTest, AKind5SideShowsItsVariantAgainstItsKindAndTheBaseAgainstAForeignSide) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  HexTile* other = Spawn(content::kTilePrefab, {1, 0});
  tile->SetActive(true);
  other->SetActive(true);
  TileEdge* edge = EdgeOf(tile, E);
  edge->kind = 5;
  edge->RestoreVariant(1);  // a plain entry
  const auto& variants = tile->kind5SideVariants[E];
  const auto& base = tile->kind5SideBase[E][0];

  EdgeOf(other, W)->kind = 4;  // foreign: the plain variant falls back to the base
  tile->RefreshSideVisual(E);
  EXPECT_TRUE(Shown(base));
  for (const auto& entry : variants) EXPECT_FALSE(Shown(entry));

  EdgeOf(other, W)->kind = 5;  // same kind: the variant
  tile->RefreshSideVisual(E);
  EXPECT_FALSE(Shown(base));
  EXPECT_TRUE(Shown(variants[1]));

  EdgeOf(other, W)->kind = 6;  // a kind-6 partner counts as plain ground: the variant as well
  tile->RefreshSideVisual(E);
  EXPECT_TRUE(Shown(variants[1]));

  // Kind 3 shows its entry only against its own kind or a connector.
  edge->kind = 3;
  edge->RestoreVariant(0);
  EdgeOf(other, W)->kind = 2;
  tile->RefreshSideVisual(E);
  EXPECT_FALSE(Shown(tile->kind3SideVariants[E][0]));
  EdgeOf(other, W)->kind = 1;
  tile->RefreshSideVisual(E);
  EXPECT_TRUE(Shown(tile->kind3SideVariants[E][0]));
}

TEST_F(TileDecorationTest, RefreshingATilesSidesDressesTheFacingSidesOfActiveNeighboursToo) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  HexTile* other = Spawn(content::kTilePrefab, {1, 0});
  tile->SetActive(true);
  other->SetActive(true);
  EdgeOf(tile, E)->kind = 6;
  EdgeOf(other, W)->kind = 4;
  EdgeOf(other, W)->RestoreVariant(1);
  tile->RefreshSideVisuals();
  // The neighbour's kind-4 side faces a kind-6 side: its variant shows, not the base.
  EXPECT_TRUE(Shown(other->kind4SideVariants[W][1]));
  EXPECT_FALSE(Shown(other->kind4SideBase[W][0]));
  // This tile's kind-6 side picked a variant for a kind-4 partner and shows only that one.
  const int v = EdgeOf(tile, E)->variantIndex;
  ASSERT_GE(v, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Shown(tile->kind6SideVariantsFor4[E][static_cast<std::size_t>(i)]), i == v);
    EXPECT_FALSE(Shown(tile->kind6SideVariantsFor5[E][static_cast<std::size_t>(i)]));
  }
  // Every side cap of the refreshed tile goes; the neighbour keeps its own.
  EXPECT_TRUE(EdgeOf(tile, W)->sideCap->IsPendingDestroy());
  EXPECT_FALSE(EdgeOf(other, E)->sideCap->IsPendingDestroy());

  // A kind-2 side is dressed only on a kind-1 tile.
  EdgeOf(tile, W)->kind = 2;
  tile->RefreshSideVisual(W);
  for (const auto& entry : tile->kind2SideVariants[W]) EXPECT_FALSE(Shown(entry));
  tile->kind = 1;
  tile->RefreshSideVisual(W);
  const int plainIndex = EdgeOf(tile, W)->variantIndex;
  ASSERT_GE(plainIndex, 0);
  EXPECT_TRUE(Shown(tile->kind2SideVariants[W][static_cast<std::size_t>(plainIndex)]));
}

TEST_F(TileDecorationTest, ActivationDressesTheSidesAFrameLater) {
  HexTile* tile = Spawn(content::kTilePrefab, {0, 0});
  ASSERT_FALSE(tile->activeVisual->ActiveSelf());
  tile->SetActive(true);
  EXPECT_TRUE(tile->IsActive());
  EXPECT_TRUE(tile->activeVisual->ActiveSelf());
  EXPECT_TRUE(EdgeOf(tile, E)->sideCap.IsAlive());
  StepFrames(2);
  EXPECT_FALSE(EdgeOf(tile, E)->sideCap.IsAlive());
  tile->SetActive(false);
  EXPECT_FALSE(tile->activeVisual->ActiveSelf());

  // A hidden tile (a deck tile not yet shown) takes the flag without a routine to run.
  HexTile* hidden = Spawn(content::kTilePrefab, {2, 2});
  hidden->GetGameObject().SetActive(false);
  hidden->SetActive(true);
  EXPECT_TRUE(hidden->IsActive());
  StepFrames(2);
  EXPECT_TRUE(EdgeOf(hidden, E)->sideCap.IsAlive());
}

}  // namespace
}  // namespace gamecore
