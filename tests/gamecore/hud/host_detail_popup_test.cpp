// HostDetailPopup: the attacker's one-decimal figures in the current culture, the granted
// rewards' icons, the kill count and mode that follow the host while shown, and a host
// destroyed while shown.
#include "gamecore/hud/host_detail_popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore {
namespace {

// Shows a popup for an upgrade host and reads back its texts, reward icons and open state. SetUp
// links a small tree by hand: a tile with a goal slot and its rewards, and a host whose mount
// points to an attacker. Each test changes the attacker, the rewards or the host, then compares
// what the popup displays; between Show and Hide the popup also follows later changes.
class HostDetailPopupTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    tile = engine::GameObject::Create("Tile")->AddComponent<HexTile>();
    engine::GameObject* slotObject = engine::GameObject::Create("Slot", &tile->GetGameObject());
    slot = slotObject->AddComponent<GoalSlot>();
    rewards = slotObject->AddComponent<TileRewards>();
    slot->rewards = rewards;
    tile->goalSlot = slot;
    engine::GameObject* hostObject = engine::GameObject::Create("Host", &tile->GetGameObject());
    host = hostObject->AddComponent<UpgradeHost>();
    auto* mount = engine::GameObject::Create("Mount", hostObject)->AddComponent<AttackerMount>();
    attacker = engine::GameObject::Create("Attacker", hostObject)->AddComponent<Attacker>();
    mount->attacker = attacker;
    host->mount = mount;

    engine::GameObject* popupObject = engine::GameObject::Create("HostPopup");
    // Inactive until its text and icon fields are assigned, so it is not enabled with empty
    // references.
    popupObject->SetActive(false);
    popup = popupObject->AddComponent<HostDetailPopup>();
    popup->damageText = MakeText("Damage");
    popup->rangeText = MakeText("Range");
    popup->rateText = MakeText("Rate");
    popup->killsText = MakeText("Kills");
    popup->modeNameText = MakeText("Mode");
    popup->goalText = MakeText("Goal");
    for (auto& icon : popup->rewardIcons) icon = engine::GameObject::Create("Reward")->AddComponent<engine::ui::Image>();
  }

  HexTile* tile = nullptr;
  GoalSlot* slot = nullptr;
  TileRewards* rewards = nullptr;
  UpgradeHost* host = nullptr;
  AttackerBase* attacker = nullptr;
  HostDetailPopup* popup = nullptr;
};

TEST_F(HostDetailPopupTest, FiguresAreRoundedToOneDecimalInTheCurrentCulture) {
  // 12.25 is exact in a float and lies halfway between 12.2 and 12.3, so the expected 12.3 pins
  // halves rounding away from zero; rounding to even would give 12.2. The 0.04 and 2.0 below show
  // that a zero decimal is dropped.
  attacker->damage = 12.25f;
  attacker->range = 0.04f;
  attacker->rate = 2.0f;
  popup->Show(*host);
  EXPECT_EQ(popup->damageText->GetText(), "12.3");
  EXPECT_EQ(popup->rangeText->GetText(), "0");
  EXPECT_EQ(popup->rateText->GetText(), "2");
  // The slot has no goal. The fixture's tables lack this entry, so the key itself is the text.
  EXPECT_EQ(popup->goalText->GetText(), "popup.host.no_goal");
  EXPECT_TRUE(InfoPopup::IsCurrent(popup));
  popup->Hide();
  SwitchLanguage("de");
  popup->Show(*host);
  EXPECT_EQ(popup->damageText->GetText(), "12,3");
}

TEST_F(HostDetailPopupTest, GrantedRewardsOfKindsOneAndSevenShowImagesOneAndFour) {
  rewards->AddGranted(std::make_shared<Unlockable1>());
  rewards->AddGranted(std::make_shared<Unlockable7>());
  popup->Show(*host);
  for (std::size_t i = 0; i < popup->rewardIcons.size(); ++i) {
    // Kind 1 lights image 1 and kind 7 image 4, so the kind is not simply the index; the other
    // images must be off.
    EXPECT_EQ(popup->rewardIcons[i]->GetGameObject().ActiveSelf(), i == 1 || i == 4) << i;
  }
}

TEST_F(HostDetailPopupTest, KillsAndModeFollowTheHostWhileShownAndNotAfterHide) {
  popup->Show(*host);
  EXPECT_EQ(popup->killsText->GetText(), "0");
  EXPECT_EQ(popup->modeNameText->GetText(), "targeting.Leading.name");
  host->AddKill();
  attacker->SetTargetMode(2);
  EXPECT_EQ(popup->killsText->GetText(), "1");
  EXPECT_EQ(popup->modeNameText->GetText(), "targeting.Weakest.name");
  popup->Hide();
  host->AddKill();
  // The host now has two kills, but the hidden popup keeps its last text.
  EXPECT_EQ(popup->killsText->GetText(), "1");
}

TEST_F(HostDetailPopupTest, AHostDestroyedWhileShownClosesCleanly) {
  popup->Show(*host);
  // Slot, host, mount and attacker are children of the tile and go with it. The popup is a
  // separate root, so it outlives the host it shows.
  engine::Runtime::Current().Destroy(&tile->GetGameObject());
  StepFrames(1);
  popup->Hide();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore
