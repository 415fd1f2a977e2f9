// Scenario tests of SessionController over a small running level: a new level on a tiny
// layout, a plain placement and the turn after it, and undoing the first placement (after its
// turn and in the frame after its commit).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene_manager.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/session_controller.h"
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
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 1.0f);
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  EXPECT_FLOAT_EQ(hud->RoundFill->FillAmount(), 0.98f);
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
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  EXPECT_EQ(SessionController::CountActiveTiles(), 2);
  EXPECT_FLOAT_EQ(hud->RoundFill->FillAmount(), 0.96f);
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
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.1f);
  EXPECT_EQ(hud->RoundText->GetText(), "1");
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

}  // namespace
}  // namespace gamecore
