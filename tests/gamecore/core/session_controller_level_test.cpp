// Scenario tests of SessionController over a small running level: a new level on a tiny
// layout, a plain placement and the turn after it, undoing the first placement (after its
// turn and in the frame after its commit), winning with a feature tile, a reload and a resume
// by a new controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <optional>
#include <vector>

#include "content/hud/dialog_ui.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/core/level_fixture.h"

namespace gamecore {
namespace {

using SessionControllerLevelTest = testing::LevelFixture;

// Plays a small level through SessionController frame by frame: the held tile is placed, its turn
// ends, and then the test undoes, wins, reloads or resumes. The fixture holds the session, deck,
// hand and the counts of turn and round events, while the board, the undo list and the random
// state are static and outlive single objects. Undo, reload and resume run over many frames, so
// the tests wait for the loading scene to appear, then to go, then for the deck to deal, before
// they check the result.
bool LoadingSceneLoaded() {
  return engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsLoaded();
}
// The board's objects and markers by cell, as sets: a restore rebuilds them in its own order.
std::set<std::pair<int, int>> ObjectCells() {
  std::vector<PlacedObjectRecord> records;
  HexGridRegistry::ExportObjects(records);
  std::set<std::pair<int, int>> cells;
  // Just the position is kept, so these sets compare where things stand and not their other
  // fields.
  for (const PlacedObjectRecord& r : records) cells.emplace(r.x, r.y);
  return cells;
}
std::set<std::pair<int, int>> MarkerCells() {
  std::vector<HexCell> markers;
  HexGridRegistry::ExportMarkerCells(markers);
  std::set<std::pair<int, int>> cells;
  for (const HexCell& c : markers) cells.emplace(c.x, c.y);
  return cells;
}

// This is also true before the loading scene has appeared, so a test must first wait for
// LoadingSceneLoaded; otherwise the wait would end at once, with the restore not yet begun.
bool LoadingSceneGone() { return !engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsValid(); }

TEST_F(SessionControllerLevelTest, NewLevelThenAPlainTileEndsOneTurnWithoutAdvancingTheRound) {
  StartNewLevel();
  EXPECT_TRUE(R().inProgress);
  EXPECT_EQ(R().redraws, 3);
  EXPECT_EQ(R().rounds, 0);
  EXPECT_EQ(session->livesMaximum, 2);
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 1.0f);
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  // The fill reads 0.98 with the one starting tile and 0.96 once a second tile is on the board, a
  // drop of 0.02 for that tile.
  EXPECT_FLOAT_EQ(hud->RoundFill->FillAmount(), 0.98f);
  EXPECT_EQ(SessionController::CountActiveTiles(), 1);
  EXPECT_EQ(ShownQueuedTiles(), 1);

  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  TW_STEP_UNTIL(turns == 1, 30);
  // A tile in the hand is not enough, since it could still be the one just placed; the wait is for
  // a different one.
  TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr && controller->HeldTile.Get() != placed, 60);
  // The extra frames give a second turn end or a late round advance time to show up before the
  // counts are checked.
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
  // Deck, held kind and board are noted before the placement, because that is the state the undo
  // must bring back.
  const std::vector<int> deckBefore = PendingKinds();
  const int heldKind = controller->HeldTile->kind;
  const auto objectsBefore = ObjectCells();
  const auto markersBefore = MarkerCells();
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  // Taken by value, so that the restored record can later be compared with it. Although read after
  // the placement, it describes the board before it, with one tile.
  const SessionSnapshot snapshot = R().snapshot;
  EXPECT_EQ(snapshot.content.tiles.size(), 1u) << "the board before the placement";
  // Waiting for both the turn end and the next tile means the undo has to take back a finished
  // turn and a tile already dealt.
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
  // After a restore the same two lives stand against a maximum of 20 instead of 2, so the bar
  // shows 2 / 20 = 0.1 where the new level showed 1.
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
  EXPECT_EQ(ObjectCells(), objectsBefore);
  EXPECT_EQ(MarkerCells(), markersBefore);
  // The snapshot keeps the generator's state as a signed 32-bit number, so the bits are compared
  // rather than the numeric value.
  EXPECT_EQ(std::bit_cast<std::int32_t>(XorShiftRandom::State()), snapshot.rngState)
      << "the generator is left as saved: nothing after the restore's last setting draws from it";
}

TEST_F(SessionControllerLevelTest, EveryUndoStartsTheClearRadiusFromTheLayout) {
  StartNewLevel();
  // The second pass matters: it shows that the first undo left the layout's own radius unchanged
  // and that the increases of 3 do not add up over several undos.
  for (int attempt = 0; attempt < 2; ++attempt) {
    HexTile* placed = PlaceHeldTile();
    ASSERT_NE(placed, nullptr) << "attempt " << attempt;
    TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr && controller->HeldTile.Get() != placed, 60);
    // What the level's upgrades add to the radius since its start.
    HexTile::SetClearRadius(HexTile::ClearRadius() + 3);
    UndoHistory::Undo();
    TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
    TW_STEP_UNTIL(LoadingSceneGone(), 40);
    TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 60);
    // The radius is static in HexTile and outlives the tiles a restore replaces, so the restore
    // has to set it again explicitly.
    EXPECT_EQ(HexTile::ClearRadius(), R().layout.clearRadius) << "attempt " << attempt;
  }
}

TEST_F(SessionControllerLevelTest, UndoInTheFrameAfterTheCommitLeavesOneTileInTheHand) {
  StartNewLevel();
  const std::vector<int> deckBefore = PendingKinds();
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  // The undo must arrive while the placement's routine is still under way. Had the turn already
  // ended, this would repeat the case of an undo after the turn.
  ASSERT_EQ(turns, 0) << "the turn after the placement has not ended yet";

  UndoHistory::Undo();
  TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
  TW_STEP_UNTIL(LoadingSceneGone(), 40);
  TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 60);
  // A routine that had survived the undo would use these frames to end another turn or to deal a
  // second tile.
  for (int i = 0; i < 10; ++i) Frame();

  EXPECT_EQ(turns, 1) << "only the restore's turn end: the undone placement's routine was stopped";
  EXPECT_EQ(SessionController::CountActiveTiles(), 1);
  EXPECT_EQ(PendingKinds(), deckBefore);
  EXPECT_EQ(ShownQueuedTiles(), 1);
}

TEST_F(SessionControllerLevelTest, AFeatureTileAdvancesTheRoundAndItsTurnEndWinsTheLevel) {
  // This world has no leaderboard service: the results screen's flow stops there.
  ExpectLog(engine::LogType::Exception, "LevelCompleteScreen: no LeaderboardService");
  MessageDialog* dialog = content::BuildMessageDialog();
  // Connector tiles only: each carries a feature, so the first placement closes round one.
  deck->startBundles = {TileDeck::Bundle(12, DeckEntry{1, 0, {}})};
  // Both sets of bundles hold the same entry and are set before the level starts, so the held tile
  // is of kind 1 whatever the drawing order.
  deck->refillBundles = {TileDeck::Bundle(6, DeckEntry{1, 0, {}})};
  StartNewLevel();
  ASSERT_EQ(controller->HeldTile->kind, 1);
  const std::string slotPath = levels->SlotPath(levels->currentIndex);
  // Any slot file written so far is removed, so finding one later proves that the end of the level
  // saved it.
  std::filesystem::remove(slotPath);

  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  TW_STEP_UNTIL(turns == 1, 60);
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(R().rounds, 1);
  // The display shows the number of finished rounds plus one: 0 appears as "1" in a new level, and
  // 1 appears as "2" here.
  EXPECT_EQ(hud->RoundText->GetText(), "2");
  TW_STEP_UNTIL(dialog->IsOpen(), 30);
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), AudioClipRef("clip12")), 1);
  EXPECT_FALSE(R().inProgress);
  EXPECT_TRUE(session->levelEnded);
  EXPECT_EQ(dialog->messageText->GetText(), Localization::Get(core_names::kLevelEndTextKeys[1]));
  // The turn end stopped once it found the level over: the round's closing clip never played
  // and the pending advance stays unconsumed.
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), AudioClipRef("clip11")), 0);
  EXPECT_TRUE(session->roundAdvancePending);
  // The level-end save wrote the finished record.
  ASSERT_TRUE(std::filesystem::exists(slotPath));
  std::ifstream slot(slotPath);
  const std::string saved((std::istreambuf_iterator<char>(slot)), std::istreambuf_iterator<char>());
  // The text is decoded from the file itself, so the check covers what was really written and not
  // the record in memory.
  const std::optional<LevelRecord> stored = LevelStore::DecodeSlotText(saved, BuildSecrets::LevelStorePassPhrase());
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->inProgress);
  EXPECT_EQ(stored->rounds, 1);
  // The results scene has to wait for the player's answer; it must not exist while the dialog is
  // still open.
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(core_names::kResultsScene).IsValid());

  int resultsLoads = 0;
  dialog->OnFirstButton();
  for (int i = 0; i < 10; ++i) {
    Frame();
    // This counts the frames in which the scene is loaded, not the number of loads, so it can
    // merely show that the scene came up. The count of scenes below checks for doubles.
    if (engine::SceneManager::GetSceneByName(core_names::kResultsScene).IsLoaded()) ++resultsLoads;
  }
  EXPECT_GE(resultsLoads, 1);
  EXPECT_FALSE(dialog->IsOpen());
  std::size_t resultsScenes = 0;
  // A lookup by name returns a single scene and would hide a second copy, so the whole scene list
  // is walked.
  for (std::size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
    if (engine::SceneManager::GetSceneAt(i).Name() == core_names::kResultsScene) ++resultsScenes;
  }
  EXPECT_EQ(resultsScenes, 1u) << "the results scene loads once";
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(turns, 1);
}

TEST_F(SessionControllerLevelTest, ReloadBuildsAFreshLevelWithNothingToUndo) {
  StartNewLevel();
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  TW_STEP_UNTIL(turns == 1, 30);
  ASSERT_TRUE(UndoHistory::CanUndo());

  session->ReloadLevel();
  TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
  // The limits are far longer than for an undo, 400 against 40, as the reload builds the level
  // anew instead of restoring a snapshot.
  TW_STEP_UNTIL(LoadingSceneGone(), 400);
  TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 200);
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_FALSE(UndoHistory::CanUndo()) << "the undo list belonged to the previous attempt";
  EXPECT_EQ(SessionController::CountActiveTiles(), 1);
  EXPECT_EQ(R().redraws, 3);
  EXPECT_EQ(R().rounds, 0);
  EXPECT_EQ(R().lives, 2);
  // The maximum is 2 as in a new level; a level restored from a snapshot would show 20.
  EXPECT_EQ(session->livesMaximum, 2);
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  EXPECT_TRUE(R().inProgress);
  EXPECT_EQ(ShownQueuedTiles(), 1);
}

TEST_F(SessionControllerLevelTest, ResumeByANewControllerRestoresTheSavedTurnWithNothingToUndo) {
  StartNewLevel();
  HexTile* placed = PlaceHeldTile();
  ASSERT_NE(placed, nullptr);
  TW_STEP_UNTIL(turns == 1, 30);
  TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr && controller->HeldTile.Get() != placed, 60);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(UndoHistory::CanUndo());
  // A copy, so it stays as it was while the old controller goes and the new one fills the record
  // again.
  const SessionSnapshot saved = R().snapshot;

  // Leaving the level destroys its controller and deck; the next level scene brings new ones
  // and resumes the saved record.
  engine::Runtime::Current().Destroy(&session->GetGameObject());
  engine::Runtime::Current().Destroy(&deck->GetGameObject());
  Frame();
  // The undo list is static and would outlive the controller, so it has to be emptied when the
  // controller goes.
  EXPECT_FALSE(UndoHistory::CanUndo());
  session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
  deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
  content::ConfigureTileDeck(*deck);
  // The old subscription belonged to the destroyed controller's event. The count restarts at zero
  // so that it covers the restore alone.
  turnSubscription = session->TurnEnded.Subscribe(engine::Delegate<void()>::Lambda([this] { ++turns; }));
  turns = 0;
  InputContextStack::Push(InputContext::Gameplay);  // the old controller popped its context
  // Gives the new controller and deck a frame to start before the restore uses them.
  Frame();
  session->RestoreSnapshot(saved, false);
  TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
  TW_STEP_UNTIL(LoadingSceneGone(), 40);
  TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 60);
  for (int i = 0; i < 5; ++i) Frame();

  EXPECT_FALSE(UndoHistory::CanUndo()) << "a resumed level starts with nothing to undo";
  EXPECT_EQ(SessionController::CountActiveTiles(), static_cast<int>(saved.content.tiles.size()));
  EXPECT_EQ(R().lives, 2);
  EXPECT_EQ(session->livesMaximum, 20);
  EXPECT_FLOAT_EQ(hud->LivesFill->FillAmount(), 0.1f);
  EXPECT_EQ(hud->RoundText->GetText(), "1");
  EXPECT_EQ(turns, 1) << "the restore's turn end";
  EXPECT_EQ(ShownQueuedTiles(), 1);
  EXPECT_EQ(R().snapshot, saved);
  EXPECT_TRUE(R().inProgress);
}

// An undo or resume of a board whose 20-side kind-5 network reaches a kind-6 side: the restore
// relinks the network from sides that each start in a group of their own, and only the levels
// the snapshot names as unpaid are paid again.
TEST_F(SessionControllerLevelTest, ARestoreRelinkPaysOnlyTheGroupLevelsTheSnapshotOwes) {
  StartNewLevel();
  // The row added below reaches from x = -6 to x = 4 at y = 5, so the board is enlarged to hold
  // it.
  R().layout.shape.halfSize = 8;
  // Starting from the captured board gives a complete snapshot, to which the test adds its row of
  // tiles.
  SessionSnapshot base = LevelStore::CaptureContent(SessionSnapshot{});
  constexpr int kRow = 5;
  std::int32_t nextId = 100;
  // Every record gets an id of its own through the shared counter, lies on the same row, and takes
  // its six side kinds in order from side 0.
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
  // Side 3 of this tile is the kind-6 side; it faces side 0 of the tile at x = -5, where the
  // network begins.
  base.content.tiles.push_back(tile(-6, {2, 2, 2, 6, 2, 2}));
  // Ten tiles from x = -5 to x = 4 have kind 5 on the opposite sides 0 and 3, which join along the
  // row: 10 * 2 = 20 sides in one group.
  for (int x = -5; x < 5; ++x) base.content.tiles.push_back(tile(x, {5, 2, 2, 5, 2, 2}));

  struct Case {
    const char* name;
    std::optional<std::vector<ScoringGroupRecord>> saved;
    std::int32_t paidBefore;
    std::int32_t paidAfter;
    bool celebrated;
  };
  // A saved entry finds its group through one member side, such as side 3 at x = 0, and gives its
  // level and the levels already paid. In the second case level 2 less 1 paid leaves one owed, so
  // the total goes from 1 to 2. Without a list the total stays at 2, but the level-up event is
  // raised.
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
    // Subscribed before the restore, because the relinking during it is what could raise the
    // event.
    engine::Subscription levelUps =
        GameplayEventHub::GroupLevelRaised().Subscribe(engine::Event<>::Listener::Lambda([&raised] { ++raised; }));
    session->RestoreSnapshot(snapshot, false);
    TW_STEP_UNTIL(LoadingSceneLoaded(), 10);
    TW_STEP_UNTIL(LoadingSceneGone(), 40);
    for (int i = 0; i < 10; ++i) Frame();

    EXPECT_EQ(ScoreLedger::Instance().NetworkLevels, c.paidAfter);
    EXPECT_EQ(raised > 0, c.celebrated);
    // A tile from the middle of the row: its group can have 20 members only if the links reach
    // both ends.
    const HexTile* member = HexGridRegistry::TileAt(HexCell{0, kRow}).Get();
    ASSERT_NE(member, nullptr);
    // The cast gives null for a side of another class, so it also checks that the stored kind 5
    // was rebuilt as a Kind5Edge.
    const auto* side = dynamic_cast<const Kind5Edge*>(member->edges[0].Get());
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->group, nullptr);
    EXPECT_EQ(side->group->members.size(), 20u);
    EXPECT_EQ(side->group->level, 2);
    // All three cases end with both levels marked as paid, whatever the snapshot said, so a later
    // relink has nothing left to pay for them.
    EXPECT_EQ(side->group->awardedLevels, 2);
    // Drops this case's listener, which writes to the local counter, before the next case starts
    // its own restore.
    levelUps = engine::Subscription();
  }
}

}  // namespace
}  // namespace gamecore
