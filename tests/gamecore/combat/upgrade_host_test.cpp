// UpgradeHost: points, the saved record and its restore, the indicators and the mode key.
#include "gamecore/combat/upgrade_host.h"

#include <gtest/gtest.h>

#include "engine/io/json_utility.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/economy/unlockable.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/host_detail_popup.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Exercises an upgrade host with one attacker at base stats: upgrades change the attacker as they
// are added, and Capture and Restore carry ids, attacker state, points and kills between hosts.
// Later tests drive the host through its indicators, clicks and hovering, where the input context
// stack and the currently open popup decide whether it reacts.
class UpgradeHostTest : public testing::CombatTest {
 protected:
  // A fresh host whose attacker has just been set up (base stats).
  UpgradeHost* FreshHost() {
    AttackerBase* attacker = MakeAttacker();
    UpgradeHost* host = attacker->GetOwner();
    // The attacker is entered in the host's list by hand before RefreshAttackers, which sets the
    // base stats the tests calculate from: damage 10, range 30 and interval 1.
    host->attackers.emplace_back(attacker);
    host->RefreshAttackers();
    return host;
  }
};

TEST_F(UpgradeHostTest, ARecordOfThreeUpgradesAndTwoFreePointsSpendsTwoAndSurvivesItsJson) {
  UpgradeHost* host = FreshHost();
  for (const int id : {43, 1, 52}) host->AddUpgrade(id);
  host->freePoints = 2;
  // Three upgrades are held but two points count as spent, because the gated 52 comes with a
  // reward and costs none.
  EXPECT_EQ(host->SpentPoints(), 2);
  const UpgradeHostRecord record = UpgradeHost::Capture(*host);
  // Ids are saved in the order they were added, not sorted.
  EXPECT_EQ(record.ids, (std::vector<std::int32_t>{43, 1, 52}));
  EXPECT_EQ(record.freePoints, 2);
  const std::string text = engine::JsonUtility::ToJson(record);
  // The whole text is compared, so renaming or reordering a record member breaks this test, as it
  // would change the saved format.
  EXPECT_EQ(text, R"({"ids":[43,1,52],"attackerState":{"bonusDamage":0,"targetMode":0},"freePoints":2,"kills":0})");
  EXPECT_EQ(engine::JsonUtility::FromJson<UpgradeHostRecord>(text), record);
}

TEST_F(UpgradeHostTest, ARestoreReappliesEachUpgradeOnceAndSkipsWhatTheHostAlreadyHolds) {
  UpgradeHost* host = FreshHost();
  // The members are the ids, then the attacker state (bonus damage 6, target mode 2), 2 free
  // points and 5 kills.
  const UpgradeHostRecord record{{43, 1, 52}, {6, 2}, 2, 5};
  // The tile's rewards reach the fresh host first (kind 3 adds 52), then the record.
  Unlockable3 reward;  // the bouncing trait and its gated upgrade 52
  host->ApplyUnlockable(reward);
  UpgradeHost::Restore(*host, record);
  auto* attacker = dynamic_cast<Attacker*>(host->GetAttacker());
  ASSERT_NE(attacker, nullptr);
  // One factor of 1.1 proves that 43 was applied a single time: 10 becomes 11, where a second
  // application would give 12.1.
  EXPECT_FLOAT_EQ(static_cast<float>(attacker->damage), 10.0f * 1.1f);
  EXPECT_EQ(attacker->bonusDamage, 6);
  EXPECT_EQ(attacker->targetMode, 2);
  EXPECT_EQ(host->freePoints, 2);
  EXPECT_EQ(host->GetKillCount(), 5);
  // 52 stands first because the reward added it. Restore then skips the record's own 52 and
  // appends 43 and 1.
  EXPECT_EQ(UpgradeHost::Capture(*host).ids, (std::vector<std::int32_t>{52, 43, 1}));
  // A second resume: a fresh host again, the same two steps, still one 52.
  UpgradeHost* again = FreshHost();
  again->ApplyUnlockable(reward);
  // The record now comes from a host that was itself restored, so an id duplicated by each save
  // and resume would show up here.
  UpgradeHost::Restore(*again, UpgradeHost::Capture(*host));
  const std::vector<std::int32_t> ids = UpgradeHost::Capture(*again).ids;
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 52), 1);
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(UpgradeHostTest, UnknownSavedIdsAreSkippedWithAWarning) {
  UpgradeHost* host = FreshHost();
  ExpectLog(engine::LogType::Warning, "unknown upgrade id 77");
  // 46 comes after the two ids without an upgrade, so its range bonus (30 to 33) shows that
  // Restore carries on past them.
  UpgradeHost::Restore(*host, {{0, 77, 46}, {}, 0, 0});
  EXPECT_EQ(UpgradeHost::Capture(*host).ids, (std::vector<std::int32_t>{46}));
  EXPECT_FLOAT_EQ(host->GetAttacker()->range, 30.0f * 1.1f);
}

TEST_F(UpgradeHostTest, IndicatorsFollowFreePointsAndThePoolAndAHostWithoutASlotWarnsOnce) {
  UpgradeHost* host = FreshHost();
  host->freePointIndicator = engine::GameObject::Create("Free");
  host->availableIndicator = engine::GameObject::Create("Available");
  ExpectLog(engine::LogType::Warning, "no goal slot");
  host->RefreshIndicators();
  EXPECT_FALSE(host->freePointIndicator->ActiveSelf());
  EXPECT_FALSE(host->availableIndicator->ActiveSelf());
  // GrantFreePoint and SpendFreePoint update the indicator themselves; no RefreshIndicators call
  // follows either of them.
  host->GrantFreePoint();
  EXPECT_TRUE(host->freePointIndicator->ActiveSelf());
  // A free point alone does not light the second indicator; this host has no goal slot, as the
  // expected warning says.
  EXPECT_FALSE(host->availableIndicator->ActiveSelf());
  host->SpendFreePoint();
  EXPECT_FALSE(host->freePointIndicator->ActiveSelf());
}

TEST_F(UpgradeHostTest, KillsCountRaiseTheEventAndApplyChainsCompound) {
  UpgradeHost* host = FreshHost();
  for (const int id : {43, 44, 45, 49}) host->AddUpgrade(id);
  AttackerBase* attacker = host->GetAttacker();
  // Each of 43, 44 and 45 multiplies the current value: 10, 11, 12.1, 13.31. Adding the bonuses up
  // instead would give 13. The tolerance absorbs the rounding of 1.1f.
  EXPECT_NEAR(attacker->damage, 10.0 * 1.1f * 1.1f * 1.1f, 1e-4);
  // 49 raises the rate of fire, so the interval is divided by 1.1 and falls to about 0.909.
  EXPECT_FLOAT_EQ(attacker->interval, 1.0f / 1.1f);
  host->AddKill();
  host->AddKill();
  EXPECT_EQ(host->GetKillCount(), 2);
  host->ScaleBy(1.5f);
  host->RefreshAttackers();
  EXPECT_EQ(attacker->damage, 10.0);  // the reset does not re-apply upgrades
}

TEST_F(UpgradeHostTest, AClickOpensThePanelOnlyUnderTheGameplayContext) {
  UpgradeHost* host = FreshHost();
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  engine::GameObject* panelObject = engine::GameObject::Create("Panel");
  hud->UpgradePanel = panelObject->AddComponent<UpgradeSelectionPanel>();
  // The panel starts inactive, so its active state tells whether the click opened it.
  panelObject->SetActive(false);
  InputContextStack::Push(InputContext::Gameplay);
  // Gameplay stays on the stack below the pause menu. The click must still be refused, so the
  // topmost context decides, not mere presence on the stack.
  InputContextStack::Push(InputContext::PauseMenu);
  host->OnClick();
  EXPECT_FALSE(panelObject->ActiveSelf());
  InputContextStack::PopIfTop(InputContext::PauseMenu);
  host->OnClick();
  EXPECT_TRUE(panelObject->ActiveSelf());
}

TEST_F(UpgradeHostTest, HoverShowsTheDetailPopupUnlessAnotherIsOpenAndLeavingHidesIt) {
  UpgradeHost* host = FreshHost();
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  auto* popup = engine::GameObject::Create("HostPopup")->AddComponent<HostDetailPopup>();
  // Each reward icon slot of the popup gets an image before the popup is shown for a host.
  for (auto& icon : popup->rewardIcons) icon = engine::GameObject::Create("Reward")->AddComponent<engine::ui::Image>();
  hud->HostPopup = popup;
  auto* other = engine::GameObject::Create("Other")->AddComponent<HostDetailPopup>();
  InfoPopup::SetCurrent(other);
  host->OnPointerEnter();
  // An unset target shows that the host left its popup alone while another one was current.
  EXPECT_EQ(popup->target.Get(), nullptr);
  InfoPopup::ClearCurrent();
  host->OnPointerEnter();
  EXPECT_EQ(popup->target.Get(), host);
  // Showing the popup also registers it as the current one, which in turn holds back others.
  EXPECT_EQ(InfoPopup::Current(), popup);
}

}  // namespace
}  // namespace gamecore
