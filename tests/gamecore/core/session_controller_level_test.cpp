// Scenario tests of SessionController over a small running level: a new level on a tiny
// layout, a plain placement and the turn after it, and undoing the first placement (after its
// turn and in the frame after its commit).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/scene_manager.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/foundation/undo_history.h"
#include "tests/gamecore/core/level_fixture.h"

namespace gamecore {
namespace {

using SessionControllerLevelTest = testing::LevelFixture;

bool LoadingSceneLoaded() {
  return engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsLoaded();
}
bool LoadingSceneGone() { return !engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsValid(); }

TEST_F(SessionControllerLevelTest, NewLevelThenAPlainTileEndsOneTurnWithoutAdvancingTheRound) {
  StartNewLevel();
  EXPECT_TRUE(R().inProgress);
  EXPECT_EQ(R().redraws, 3);
  EXPECT_EQ(R().rounds, 0);
  EXPECT_EQ(session->livesMaximum, 2);
  EXPECT_FLOAT_EQ(hud->livesBar->FillAmount(), 1.0f);
  EXPECT_EQ(hud->roundText->GetText(), "1");
  EXPECT_FLOAT_EQ(hud->redrawGauge->FillAmount(), 0.98f);
  EXPECT_EQ(SessionController::CountActiveTiles(), 1);
  EXPECT_EQ(ShownQueuedTiles(), 1);

  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  TW_STEP_UNTIL(turns == 1, 30);
  TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr && controller->HeldTile.Get() != placed, 60);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(rounds, 0);
  EXPECT_EQ(R().rounds, 0);
  EXPECT_EQ(hud->roundText->GetText(), "1");
  EXPECT_EQ(SessionController::CountActiveTiles(), 2);
  EXPECT_FLOAT_EQ(hud->redrawGauge->FillAmount(), 0.96f);
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), AudioClipRef("clip11")), 0);
  EXPECT_TRUE(R().inProgress);
  EXPECT_EQ(ShownQueuedTiles(), 1);
}

TEST_F(SessionControllerLevelTest, UndoAfterTheFirstTurnRestoresTheBoardDeckAndLives) {
  StartNewLevel();
  const std::vector<int> deckBefore = PendingKinds();
  const int heldKind = controller->HeldTile->kind;
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  const SessionSnapshot snapshot = R().snapshot;
  EXPECT_EQ(snapshot.content.tiles.size(), 1u) << "the board before the placement";
  TW_STEP_UNTIL(turns == 1, 30);
  TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr && controller->HeldTile.Get() != placed, 60);
  ASSERT_TRUE(UndoHistory::CanUndo());

  UndoHistory::Undo();
  TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
  TW_STEP_UNTIL(LoadingSceneGone(), 40);
  TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 60);
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_EQ(SessionController::CountActiveTiles(), 1) << DescribeBoard(*placed);
  EXPECT_EQ(R().lives, 2);
  EXPECT_EQ(session->livesMaximum, 20);
  EXPECT_FLOAT_EQ(hud->livesBar->FillAmount(), 0.1f);
  EXPECT_EQ(hud->roundText->GetText(), "1");
  EXPECT_EQ(turns, 2) << "the placement's turn end and the restore's";
  EXPECT_EQ(PendingKinds(), deckBefore);
  ASSERT_NE(controller->HeldTile.Get(), nullptr);
  EXPECT_EQ(controller->HeldTile->kind, heldKind);
  EXPECT_EQ(ShownQueuedTiles(), 1);
  EXPECT_EQ(R().snapshot, snapshot);
  EXPECT_TRUE(R().inProgress);
}

TEST_F(SessionControllerLevelTest, UndoInTheFrameAfterTheCommitLeavesOneTileInTheHand) {
  StartNewLevel();
  const std::vector<int> deckBefore = PendingKinds();
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  ASSERT_EQ(turns, 0) << "the turn after the placement has not ended yet";

  UndoHistory::Undo();
  TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
  TW_STEP_UNTIL(LoadingSceneGone(), 40);
  TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 60);
  for (int i = 0; i < 10; ++i) Frame();

  EXPECT_EQ(turns, 1) << "only the restore's turn end: the undone placement's routine was stopped";
  EXPECT_EQ(SessionController::CountActiveTiles(), 1);
  EXPECT_EQ(PendingKinds(), deckBefore);
  EXPECT_EQ(ShownQueuedTiles(), 1);
}

// An undo or resume of a board whose 20-side kind-5 network reaches a kind-6 side: the restore
// relinks the network from sides that each start in a group of their own, and only the levels
// the snapshot names as unpaid are paid again.
TEST_F(SessionControllerLevelTest, ARestoreRelinkPaysOnlyTheGroupLevelsTheSnapshotOwes) {
  StartNewLevel();
  R().layout.shape.halfSize = 8;
  SessionSnapshot base = LevelStore::CaptureContent(SessionSnapshot{});
  constexpr int kRow = 5;
  std::int32_t nextId = 100;
  const auto tile = [&nextId](int x, std::vector<int> sides) {
    TileSaveRecord record;
    record.id = nextId++;
    record.x = x;
    record.y = kRow;
    record.active = true;
    record.kind = 2;
    for (const int side : sides) record.edges.push_back(EdgeRecord{side, 0});
    return record;
  };
  base.content.tiles.push_back(tile(-6, {2, 2, 2, 6, 2, 2}));
  for (int x = -5; x < 5; ++x) base.content.tiles.push_back(tile(x, {5, 2, 2, 5, 2, 2}));

  struct Case {
    const char* name;
    std::optional<std::vector<ScoringGroupRecord>> saved;
    std::int32_t paidBefore;
    std::int32_t paidAfter;
    bool celebrated;
  };
  const std::vector<Case> cases{
      {"paid group", std::vector<ScoringGroupRecord>{{-5, kRow, 0, 2, 2}}, 2, 2, false},
      {"one level still owed", std::vector<ScoringGroupRecord>{{0, kRow, 3, 2, 1}}, 1, 2, false},
      {"an older snapshot without the list", std::nullopt, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionSnapshot snapshot = base;
    snapshot.score.networkLevels = c.paidBefore;
    snapshot.groupLevels = c.saved;
    int raised = 0;
    engine::Subscription levelUps =
        GameplayEventHub::GroupLevelRaised().Subscribe(engine::Event<>::Listener::Lambda([&raised] { ++raised; }));
    session->RestoreSnapshot(snapshot, false);
    TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
    TW_STEP_UNTIL(LoadingSceneGone(), 40);
    for (int i = 0; i < 10; ++i) Frame();

    EXPECT_EQ(ScoreLedger::Instance().NetworkLevels, c.paidAfter);
    EXPECT_EQ(raised > 0, c.celebrated);
    const HexTile* member = HexGridRegistry::TileAt(HexCell{0, kRow}).Get();
    ASSERT_NE(member, nullptr);
    const auto* side = dynamic_cast<const Kind5Edge*>(member->edges[0].Get());
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->group, nullptr);
    EXPECT_EQ(side->group->members.size(), 20u);
    EXPECT_EQ(side->group->level, 2);
    EXPECT_EQ(side->group->awardedLevels, 2);
    levelUps = engine::Subscription();
  }
}

}  // namespace
}  // namespace gamecore
