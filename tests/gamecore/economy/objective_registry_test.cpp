// ObjectiveRegistry: rows, the announcement queue, the random counting objective's draw and the
// counting objective's record.
#include "gamecore/economy/objective_registry.h"

#include <gtest/gtest.h>

#include <set>

#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/economy/counting_objectives.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/pause_menu.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

// A side objective that counts its set-ups and can complete inside Setup.
class TestObjective : public ObjectiveBase {
 public:
  explicit TestObjective(std::string name, bool completeInSetup = false)
      : name_(std::move(name)), completeInSetup_(completeInSetup) {}
  int setups = 0;
  int cleanups = 0;
  // The base set-up runs first because it receives the row that ShowMarker then changes. The
  // counter goes up before Complete, so a set-up that finishes the objective is still counted.
  void Setup(ObjectiveHudEntry* entry) override {
    ObjectiveBase::Setup(entry);
    ++setups;
    ShowMarker(false);
    if (completeInSetup_) Complete();
  }
  // Counts calls so that a test can tell that the registry cleaned an objective up, and did it
  // just once.
  void Cleanup() override { ++cleanups; }
  std::string GetTitle() override { return name_; }
  std::string GetText() override { return name_ + " text"; }
  // An arbitrary page other than 0, so that it can be told apart from the 0 that PauseMenu reports
  // when no hint is showing.
  int GetHelpPage() override { return 7; }

 protected:
  const char* KeyName() const override { return "test"; }

 private:
  std::string name_;
  bool completeInSetup_;
};

class ObjectiveRegistryTest : public testing::EconomyTest {
 protected:
  // The HUD has to exist before objectives are added, since each one gets a row in its panel.
  void SetUp() override {
    EconomyTest::SetUp();
    MakeHud();
    InputContextStack::Push(InputContext::Gameplay);  // the hint's time runs only under gameplay
  }
  std::size_t Rows() const { return hud->ObjectivesPanel->ChildCount(); }
  // One hint's whole show at 1/64 s: 64 frames in, 384 held, 64 out.
  void FinishHint() { StepFrames(512, 1.0 / 64.0); }
  std::string HintTitle() const { return hint->TitleText->GetText(); }

  // The draw of AddRandomCountingObjective replayed on a copy of the generator's state: the kind
  // it ends with and the state after it (and after the bigger-pair draw of that kind).
  static std::pair<int, std::uint32_t> ReplayDraw(std::uint32_t s, const std::set<int>& rejected, bool kind3Draws) {
    // The state comes in by value, so the real generator doesn't move. The rejected set must leave
    // at least one of the kinds 1 to 5, or the loop would never end.
    int kind = 0;
    do {
      // Scales the 32-bit state to 0 to 4 and adds 1. For example, a state of 2147483648 gives 5 *
      // 0.5 = 2.5, cut to 2, so kind 3. The step follows at once, so a rejected kind uses up a
      // draw as well.
      kind = static_cast<int>((std::uint64_t{5} * s) >> 32) + 1;
      s = XorShiftRandom::Step(s);
    } while (rejected.count(kind) != 0);
    if (kind == 3 && kind3Draws) s = XorShiftRandom::Step(s);
    return {kind, s};
  }

  // Returns the kind only when exactly one counting objective is registered. None gives 0 and two
  // give -2, values that can't match a real kind, so a wrong count fails the caller's comparison.
  static int RegisteredCountingKind() {
    auto counting = RegisteredOf<CountingObjectiveBase>();
    return counting.size() == 1 ? counting[0]->GetKind() : -static_cast<int>(counting.size());
  }
};

TEST_F(ObjectiveRegistryTest, ObjectivesAddedTogetherAreAnnouncedOneAfterAnother) {
  auto first = std::make_shared<TestObjective>("first");
  auto second = std::make_shared<TestObjective>("second");
  auto third = std::make_shared<TestObjective>("third");
  // All three rows appear at once, but the hints queue up: only the first objective's title and
  // text are showing after the loop.
  for (const auto& o : {first, second, third}) ObjectiveRegistry::Add(o);
  EXPECT_EQ(Rows(), 3u);
  EXPECT_EQ(HintTitle(), "first");
  EXPECT_EQ(hint->BodyText->GetText(), "first text");
  EXPECT_EQ(PauseMenu::LastHintPage(), 7);
  EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
  // Each row got a highlight that fades within 1.5 s of unscaled time.
  ObjectiveHudEntry* row = RowOf(*first);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->Highlighting);
  EXPECT_EQ(row->HighlightOverlay->GetColor().a, 1.0f);
  EXPECT_FALSE(row->LevelObjectiveMark->ActiveSelf());
  EXPECT_TRUE(row->SideObjectiveMark->ActiveSelf());
  StepFrames(100);
  // The fade is not clamped: past 1.5 s the alpha keeps falling (drawn fully transparent).
  EXPECT_TRUE(row->Highlighting);
  EXPECT_LT(row->HighlightOverlay->GetColor().a, 0.0f);
  // The 100 frames above already used up part of the first hint. Each FinishHint therefore ends
  // somewhere inside the following hint rather than at its start, which is why the next title can
  // be read right away.
  FinishHint();
  EXPECT_EQ(HintTitle(), "second");
  EXPECT_TRUE(ObjectiveRegistry::IsAnnouncing());
  FinishHint();
  EXPECT_EQ(HintTitle(), "third");
  EXPECT_TRUE(ObjectiveRegistry::IsAnnouncing());
  FinishHint();
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
  EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
  // Once the queue is empty the help page falls back to 0, so the pause menu no longer points at
  // the last hint's page 7.
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
}

// Completing inside Setup happens while Add is still running. The objective leaves the registry
// straight away, but its row and its announcement outlive it.
TEST_F(ObjectiveRegistryTest, AnObjectiveCompletedInItsSetupIsRemovedAndStillAnnounced) {
  auto quick = std::make_shared<TestObjective>("quick", true);
  ObjectiveRegistry::Add(quick);
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*quick));
  EXPECT_EQ(quick->cleanups, 1);
  // The row is only marked as leaving here; it stays in the panel until its exit effect has
  // played.
  EXPECT_TRUE(RowOf(*quick)->Removing);
  EXPECT_EQ(HintTitle(), "quick");
  EXPECT_EQ(ObjectiveRegistry::AnnouncementCount(), 1u);
  // The exit effect ends with the row destroyed.
  StepFrames(100);
  EXPECT_EQ(RowOf(*quick), nullptr);
  EXPECT_EQ(Rows(), 0u);
}

// The second Add of the same pointer must have no effect at all, so the row, the set-up count, the
// queue and the registry are each checked for a single entry.
TEST_F(ObjectiveRegistryTest, ADuplicateAddIsRefusedWithoutARowSetupOrAnnouncement) {
  auto once = std::make_shared<TestObjective>("once");
  ObjectiveRegistry::Add(once);
  ObjectiveRegistry::Add(once);
  EXPECT_EQ(Rows(), 1u);
  EXPECT_EQ(once->setups, 1);
  EXPECT_EQ(ObjectiveRegistry::AnnouncementCount(), 1u);
  EXPECT_EQ(ObjectiveRegistry::Registered().size(), 1u);
}

TEST_F(ObjectiveRegistryTest, TheNextUnlockObjectiveGetsARowButNoAnnouncement) {
  // The second argument, 1000, is the total at which it completes, so adding 1000 points below is
  // just enough.
  auto next = std::make_shared<Objective09>(3, 1000);
  ObjectiveRegistry::Add(next);
  EXPECT_TRUE(ObjectiveRegistry::IsRegistered(*next));
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
  ASSERT_NE(RowOf(*next), nullptr);
  EXPECT_TRUE(RowOf(*next)->Highlighting);
  EXPECT_TRUE(RowOf(*next)->SideObjectiveMark->ActiveSelf());
  EXPECT_FALSE(RowOf(*next)->LevelObjectiveMark->ActiveSelf());
  // It completes silently once the total reaches the threshold.
  ScoreLedger::AddObjectivePoints(1000);
  // The objective removes itself when the ledger changes, with no event raised by the test, and
  // its completion puts nothing into the hint queue either.
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*next));
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
}

TEST_F(ObjectiveRegistryTest, RemoveOfAnUnregisteredObjectAndClearDuringAHint) {
  auto stranger = std::make_shared<TestObjective>("stranger");
  // Removing an objective that was never added must leave the empty registry as it is.
  ObjectiveRegistry::Remove(*stranger);
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());

  auto a = std::make_shared<TestObjective>("a");
  auto b = std::make_shared<TestObjective>("b");
  ObjectiveRegistry::Add(a);
  ObjectiveRegistry::Add(b);
  // The hint for "a" is on screen and "b" is waiting. Clear has to clean up both objectives and
  // drop the waiting hint too.
  ObjectiveRegistry::Clear();
  EXPECT_EQ(a->cleanups, 1);
  EXPECT_EQ(b->cleanups, 1);
  EXPECT_FALSE(ObjectiveRegistry::IsAnnouncing());
  // Runs a whole hint's time after the clear. Had "b" stayed in the queue, its title would have
  // replaced "a" by now.
  FinishHint();
  EXPECT_EQ(HintTitle(), "a");  // nothing further was shown
  StepFrames(1);
  EXPECT_EQ(Rows(), 0u);
}

TEST_F(ObjectiveRegistryTest, TheDisplayOrderFollowsTheRows) {
  auto a = std::make_shared<TestObjective>("a");
  auto b = std::make_shared<TestObjective>("b");
  ObjectiveRegistry::Add(a);
  ObjectiveRegistry::Add(b);
  // Moves only the row, not the objective. They were registered as a, b, so getting b, a back
  // shows that the order is read from the panel's children.
  RowOf(*b)->GetGameObject().SetSiblingIndex(0);
  const auto order = ObjectiveRegistry::ObjectivesInDisplayOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
}

TEST_F(ObjectiveRegistryTest, HighlightShowsANegativeRewardAsZero) {
  // The number is looked for between the closing and opening brackets of its markup, so -5 must
  // come out as exactly 0 and not merely contain a 0.
  EXPECT_NE(ObjectiveBase::Highlight(-5).find(">0<"), std::string::npos);
  EXPECT_NE(ObjectiveBase::Highlight(400).find(">400<"), std::string::npos);
}

// --- the random counting objective ---

TEST_F(ObjectiveRegistryTest, PlayModeOneDrawsNothing) {
  Layout().playMode = 1;
  // The state is kept to show that play mode 1 returns before any draw. A draw thrown away would
  // shift the random results that follow.
  const std::uint32_t before = XorShiftRandom::State();
  ObjectiveRegistry::AddRandomCountingObjective();
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
  EXPECT_EQ(XorShiftRandom::State(), before);
  for (int kind = 0; kind <= 5; ++kind) EXPECT_FALSE(ObjectiveRegistry::CanOfferCountingKind(kind));
}

TEST_F(ObjectiveRegistryTest, WithoutTheBonusFlagScarceKindsAreRejectedAndEachRejectionDraws) {
  // Two powers on inactive tiles, four kind-2 objects without tiles: one short of each rule.
  for (int i = 0; i < 2; ++i) testing::MakeTile(HexCell{i, 5})->GetGameObject().AddComponent<TilePowerBase>();
  for (int i = 0; i < 4; ++i) {
    BoardObject* marsh = testing::MakeBoardObject(2);
    const HexCell cell{i, 9};
    // The object's position and its grid entry have to name the same cell. Row 9 is also clear of
    // the tiles in row 5, so all four objects stay uncovered.
    marsh->GetGameObject().GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    HexGridRegistry::SetObjectAt(cell, marsh);
  }
  // These counts are asserted first because the refusals below mean something only if the board
  // holds 2 and 4 as intended.
  ASSERT_EQ(ObjectiveRegistry::CountPowersOnInactiveTiles(), 2);
  ASSERT_EQ(ObjectiveRegistry::CountUncoveredKind2Objects(), 4);
  EXPECT_FALSE(ObjectiveRegistry::CanOfferCountingKind(1));
  EXPECT_FALSE(ObjectiveRegistry::CanOfferCountingKind(2));
  EXPECT_TRUE(ObjectiveRegistry::CanOfferCountingKind(4));

  std::set<int> seen;
  int rejectedDraws = 0;
  for (int i = 0; i < 40; ++i) {
    const std::uint32_t before = XorShiftRandom::State();
    // The forecast is made from the state before the call, with kinds 1 and 2 rejected, and then
    // compared with both the registered kind and the generator's final state.
    const auto [kind, after] = ReplayDraw(before, {1, 2}, true);
    // With nothing rejected the replay gives the very first kind drawn. If that differs from the
    // final kind, the first draw was 1 or 2 and had to be repeated.
    if (ReplayDraw(before, {}, true).first != kind) ++rejectedDraws;
    ObjectiveRegistry::AddRandomCountingObjective();
    EXPECT_EQ(RegisteredCountingKind(), kind);
    EXPECT_EQ(XorShiftRandom::State(), after);
    seen.insert(kind);
    // Needed in each pass, as RegisteredCountingKind expects a single counting objective.
    ObjectiveRegistry::Clear();
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  // Guards against a run in which no draw was ever rejected, which would leave the redrawing
  // untested.
  EXPECT_GT(rejectedDraws, 0);
}

TEST_F(ObjectiveRegistryTest, WithTheBonusFlagEveryKindIsOffered) {
  Layout().shape.expandingMap = true;
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    ObjectiveRegistry::AddRandomCountingObjective();
    // A pass that registered no objective, or more than one, would put 0 or a negative number into
    // the set and fail the comparison below.
    seen.insert(RegisteredCountingKind());
    ObjectiveRegistry::Clear();
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ObjectiveRegistryTest, TheBiggerPairIsDrawnOnlyWhereItsConditionsHold) {
  struct Case {
    int kind;
    bool restoring;
    int draws;  // steps of the generator
  };
  // Only a new kind-3 objective takes a step of the generator for the bigger pair. The same kind
  // created for restoring takes none, because its numbers come from the record.
  for (const Case c : {Case{1, false, 0}, Case{2, false, 0}, Case{3, false, 1}, Case{3, true, 0}, Case{4, false, 0},
                       Case{5, false, 0}}) {
    SCOPED_TRACE(c.kind);
    const std::uint32_t before = XorShiftRandom::State();
    auto objective = ObjectiveRegistry::CreateCountingObjective(c.kind, c.restoring);
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->GetKind(), c.kind);
    EXPECT_EQ(XorShiftRandom::State(), c.draws == 0 ? before : XorShiftRandom::Step(before));
    EXPECT_EQ(objective->Progress, 0);
  }
  // Kinds outside 1 to 5 give a null pointer instead of a default objective, so callers have to
  // check for it.
  EXPECT_EQ(ObjectiveRegistry::CreateCountingObjective(6, false), nullptr);
  EXPECT_EQ(ObjectiveRegistry::CreateCountingObjective(0, false), nullptr);
}

// --- the counting objective's record ---

TEST_F(ObjectiveRegistryTest, ARecordRestoresItsObjectiveWithoutDrawing) {
  // With no counting objective registered the capture equals a default record, and restoring a
  // default record registers nothing, so the empty state survives a round trip.
  EXPECT_EQ(ObjectiveRegistry::CaptureCountingObjective(), CountingObjectiveRecord{});
  ObjectiveRegistry::RestoreCountingObjective(CountingObjectiveRecord{});
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());

  const std::uint32_t before = XorShiftRandom::State();
  // The values are kind 3, progress 37, target 100 and reward 1000. Kind 3 is used because
  // creating it afresh would step the generator, so the unchanged state is a real check.
  ObjectiveRegistry::RestoreCountingObjective(CountingObjectiveRecord{3, 37, 100, 1000});
  EXPECT_EQ(XorShiftRandom::State(), before);
  const auto restored = RegisteredOf<Objective11>();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0]->Progress, 37);
  EXPECT_EQ(restored[0]->Target, 100);
  EXPECT_EQ(restored[0]->Reward, 1000);
  EXPECT_EQ(ObjectiveRegistry::CaptureCountingObjective(), (CountingObjectiveRecord{3, 37, 100, 1000}));

  ObjectiveRegistry::Clear();
  // Kind 9 doesn't exist, so the record is dropped and the registry stays empty.
  ObjectiveRegistry::RestoreCountingObjective(CountingObjectiveRecord{9, 1, 2, 3});
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
}

}  // namespace
}  // namespace gamecore
