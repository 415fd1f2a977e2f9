// UpgradeSelectionPanel: the kind buttons by the host tile's grants, buying ordinary and gated
// upgrades with their refusals (a pool or free points of 0 or below), a host tile without a
// rewards record, stepping through the kinds, the tutorial markers and the right-click close.
#include "gamecore/hud/upgrade_selection_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/upgrade_kind_button.h"
#include "gamecore/hud/upgrade_option_group.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/hud/upgrade_panel_fixture.h"

namespace gamecore::testing {
namespace {

using UpgradeSelectionPanelTest = UpgradePanelTest;

// Reads the right mouse button after every Update, as the board would the next time it looks.
class LateMouseReader : public engine::Component {
 public:
  // Read together with the next flag: a press seen but not unconsumed was taken by someone earlier
  // in the frame, while no press seen means it never arrived.
  bool sawPress = false;
  bool unconsumed = false;

 protected:
  void LateUpdate() override {
    // A consumed press is still reported here, which is why the attempt to consume it has to tell
    // the two cases apart. Frames without a press return early and leave the recorded result
    // alone.
    if (!InputState::WasMousePressed(MouseButtonId::Right)) return;
    sawPress = true;
    unconsumed = InputState::TryConsumeMousePress(MouseButtonId::Right, false);
  }
};

TEST_F(UpgradeSelectionPanelTest, OpenShowsTheGrantedKindsAndSelectsTheFirstShownButton) {
  panel->Open(*host);
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::UpgradePanel);
  // Nothing has been granted yet, so kinds 12 and 0 are shown without a grant.
  EXPECT_EQ(ShownKinds(), (std::vector<std::int32_t>{12, 0}));
  EXPECT_EQ(panel->SelectedKind, 12);  // the first shown button of the array
  EXPECT_TRUE(GroupOf(12)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(GroupOf(0)->GetGameObject().ActiveSelf());
  ASSERT_NE(panel->ShownUpgrade, nullptr);
  EXPECT_EQ(panel->ShownUpgrade->Id(), 52);  // the gated group's first row
  EXPECT_EQ(panel->ApplyLabel->GetText(), "Unlock");
  EXPECT_EQ(panel->KindDescriptionText->GetText(), "Traits");
  panel->Close();
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);

  // Granted while the panel is closed; the next Open picks up both kinds.
  Grant(3);
  Grant(7);
  panel->Open(*host);
  EXPECT_EQ(ShownKinds(), (std::vector<std::int32_t>{12, 0, 3, 7}));
  panel->SelectKind(0);
  EXPECT_EQ(panel->ApplyLabel->GetText(), "Buy");
  EXPECT_EQ(panel->ShownUpgrade->Id(), 5);
  EXPECT_TRUE(panel->KindDescriptionText->GetText().ends_with("all"));
}

TEST_F(UpgradeSelectionPanelTest, OrdinaryBuysAndTheirRefusals) {
  struct Case {
    std::int32_t pool;
    std::vector<std::int32_t> owned;
    std::int32_t id;
    bool bought;
  };
  // Each refusal breaks one condition. With a pool of 3, upgrade 6 is refused to a host that owns
  // nothing and sold to one that owns 5.
  const Case cases[] = {
      {1, {}, 5, true},
      {0, {}, 5, false},    // an empty pool
      {-1, {}, 5, false},   // a pool below 0 refuses too
      {3, {5}, 5, false},   // owned
      {3, {}, 6, false},    // prerequisite 5 missing
      {3, {5}, 6, true},
  };
  int raised = 0;
  // Starts true, so only a listener that ran and found the upgrade missing can turn it false.
  bool ownedWhenRaised = true;
  // The lambda looks up host when the event is raised, so it follows the new building each case
  // assigns.
  const auto listener = UpgradeSelectionPanel::UpgradeApplied().Subscribe(engine::Event<>::Listener::Lambda([&] {
    ++raised;
    ownedWhenRaised = host->HasUpgrade(panel->ShownUpgrade->Id());
  }));
  for (const Case& c : cases) {
    HexTile* tile = MakeHostTile(true);
    // Replaces the fixture's host, so that SetPool and the listener both work on this case's
    // building.
    host = tile->GetGameObject().GetComponentInChildren<RecordingHost>();
    for (const std::int32_t id : c.owned) host->AddUpgrade(id);
    SetPool(c.pool);
    panel->Open(*host);
    panel->SelectKind(0);
    Show(c.id);
    // Reset right before the buy, so nothing raised by opening or selecting is counted.
    raised = 0;
    panel->ApplySelected();
    // An upgrade owned beforehand is still owned after a refusal: for pool 3 and owned 5 nothing
    // is bought, yet HasUpgrade(5) must be true.
    EXPECT_EQ(host->HasUpgrade(c.id), c.bought || std::count(c.owned.begin(), c.owned.end(), c.id) > 0) << c.pool << " " << c.id;
    EXPECT_EQ(raised, c.bought ? 1 : 0);
    if (c.bought) {
      EXPECT_FALSE(ownedWhenRaised);  // raised before the host adds it
    }
    panel->Close();
  }
}

TEST_F(UpgradeSelectionPanelTest, AGatedBuySpendsAFreePointAndGrantsTheKind) {
  // Kind 7 is what upgrade 56 hands out, and a gated upgrade stays locked until its kind is
  // unlocked.
  UnlockTracker::AddUnlocked(7);
  Grant(3);
  host->freePoints = 1;
  SetPool(0);  // the shared pool does not matter here
  int events = 0;
  int grantedAtEvent = 0;
  const auto listener = GameplayEventHub::UpgradeApplied().Subscribe(engine::Event<>::Listener::Lambda([&] {
    ++events;
    // Grant(3) accounts for one record and the buy of kind 7 for the second.
    grantedAtEvent = hostTile->GetGameObject().GetComponent<TileRewards>()->GrantedCount();
  }));
  panel->Open(*host);
  panel->SelectKind(12);
  Show(56);
  panel->ApplySelected();
  EXPECT_EQ(host->freePoints, 0);
  // The host is handed the unlockable, whose id is the kind 7, and not the upgrade id 56.
  EXPECT_EQ(host->applied, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(ProgressStore::Instance()->Data.usedUnlockables, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(ShownKinds(), (std::vector<std::int32_t>{12, 0, 3, 7}));
  EXPECT_EQ(panel->SelectedKind, 12);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(grantedAtEvent, 2);  // the grant is recorded before the event
  EXPECT_FALSE(host->HasUpgrade(56));  // the unlockable adds it, not the panel
  // No free point left (0, then -1): refused.
  for (const std::int32_t free : {0, -1}) {
    host->freePoints = free;
    Show(56);
    panel->ApplySelected();
    EXPECT_EQ(host->freePoints, free);
    EXPECT_EQ(events, 1);
  }
  // 58 never enters a host's list, so it stays buyable while points last.
  UnlockTracker::AddUnlocked(6);
  // Two points pay for exactly two buys of 58, taking the points from 2 to 0 and the events from 1
  // to 3.
  host->freePoints = 2;
  Show(58);
  panel->ApplySelected();
  Show(58);
  panel->ApplySelected();
  EXPECT_EQ(host->freePoints, 0);
  EXPECT_EQ(events, 3);
  // Kind 6 was bought twice but is listed once.
  EXPECT_EQ(ProgressStore::Instance()->Data.usedUnlockables, (std::vector<std::int32_t>{7, 6}));
}

TEST_F(UpgradeSelectionPanelTest, AHostTileWithoutRewardsIsGrantedNothingAndRefusesGatedBuys) {
  HexTile* bare = MakeHostTile(false);
  auto* bareHost = bare->GetGameObject().GetComponentInChildren<RecordingHost>();
  // With a free point here and kind 3 unlocked below, the missing rewards record is the one thing
  // left to refuse upgrade 52.
  bareHost->freePoints = 1;
  UnlockTracker::AddUnlocked(3);
  // Announced before the first Open, and the count of 1 covers both opens of this host.
  ExpectLog(engine::LogType::Warning, "has no rewards", 1);
  panel->Open(*bareHost);
  EXPECT_EQ(ShownKinds(), (std::vector<std::int32_t>{12, 0}));
  Show(52);
  panel->ApplySelected();
  EXPECT_EQ(bareHost->freePoints, 1);
  EXPECT_TRUE(bareHost->applied.empty());
  panel->Close();
  panel->Open(*bareHost);  // warned once per host
  panel->Close();
}

TEST_F(UpgradeSelectionPanelTest, QAndESkipHiddenKindsAndWrap) {
  Grant(3);
  panel->Open(*host);
  struct Step {
    InputKey key;
    std::int32_t kind;
  };
  // The shown kinds are 12, 0 and 3 in button order, and Open starts at 12. E moves to 0, then 3,
  // then wraps to 12; Q wraps back to 3, then goes to 0 and 12.
  for (const Step s : {Step{InputKey::E, 0}, Step{InputKey::E, 3}, Step{InputKey::E, 12}, Step{InputKey::Q, 3},
                       Step{InputKey::Q, 0}, Step{InputKey::Q, 12}}) {
    // Press and release each get a frame of their own, so that a repeated key counts as a new
    // press and not as one being held.
    Key(s.key, true);
    Frame();
    Key(s.key, false);
    Frame();
    EXPECT_EQ(panel->SelectedKind, s.kind);
  }
}

TEST_F(UpgradeSelectionPanelTest, TheRightClickClosesThePanelAndIsConsumed) {
  panel->Open(*host);
  Frame();
  auto* board = engine::GameObject::Create("Board reader")->AddComponent<LateMouseReader>();
  MouseButton(engine::MouseButton::Right, true);
  Frame();
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  // The two results together show that the press reached this frame's later readers but was
  // already taken, so one click cannot both close the panel and act on the board.
  EXPECT_TRUE(board->sawPress);
  EXPECT_FALSE(board->unconsumed);
}

TEST_F(UpgradeSelectionPanelTest, TutorialMarkersStayUntilAKindOtherThan12IsChosen) {
  Record().layout.levelId = hud_names::kUpgradeTutorialLevel;
  Grant(3);
  SetPool(1);
  auto markers = [&] {
    std::vector<std::int32_t> on;
    for (const auto& button : panel->KindButtons) {
      // Asks for the state in the hierarchy, because a marker that is on under a hidden kind
      // button is not visible.
      if (button->Marker->ActiveInHierarchy()) on.push_back(button->Kind);
    }
    return on;
  };
  panel->Open(*host);
  // Opening selects kind 12 by itself, and that does not count as choosing: the markers stay on
  // the other two shown kinds.
  EXPECT_EQ(markers(), (std::vector<std::int32_t>{0, 3}));
  panel->SelectKind(12);
  EXPECT_EQ(markers(), (std::vector<std::int32_t>{0, 3}));
  EXPECT_FALSE(SessionController::HasLevelFlag(UpgradeSelectionPanel::kTutorialFlag));
  panel->SelectKind(3);
  // The choice is stored as a flag of the level, not in the panel, so it outlasts the close and
  // reopen below.
  EXPECT_TRUE(SessionController::HasLevelFlag(UpgradeSelectionPanel::kTutorialFlag));
  EXPECT_TRUE(markers().empty());
  panel->Close();
  panel->Open(*host);  // for good
  EXPECT_TRUE(markers().empty());
  panel->Close();
  // Without points the markers never show.
  Record().levelFlags.clear();
  // The level flags have just been cleared, so the missing markers below are due to the empty pool
  // and not to the earlier choice.
  SetPool(0);
  panel->Open(*host);
  EXPECT_TRUE(markers().empty());
  // Opening without points does not use up the tutorial: the flag stays unset.
  EXPECT_FALSE(SessionController::HasLevelFlag(UpgradeSelectionPanel::kTutorialFlag));
}

}  // namespace
}  // namespace gamecore::testing
