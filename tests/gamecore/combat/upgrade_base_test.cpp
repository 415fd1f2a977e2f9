// UpgradeBase: the 58 upgrades' checks, descriptions and the factory.
#include "gamecore/combat/upgrade_base.h"

#include <gtest/gtest.h>

#include "gamecore/combat/attacker.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/unlock_tracker.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Holds each upgrade's unlock check against a table of prerequisites, then reads combat values
// through Attacker's static functions, which work them out from the ids the host holds. The first
// test builds a new attacker and host per id, while the unlock tracker is shared by the whole
// loop.
class UpgradeBaseTest : public testing::CombatTest {};

// Prerequisite (0 none, -K gated on kind K) of every id, as the table says.
constexpr int kPrerequisite[59] = {0,  0,  0,  2,  3,  0,  5,  6,  0,  0,  9,  10, 0,  12, 13, 0,  0,  16, 17, 0,
                                   0,  0,  21, 22, 0,  0,  0,  26, 27, 0,  0,  0,  31, 32, 0,  0,  0,  36, 37, 0,
                                   0,  40, 41, 0,  43, 44, 0,  46, 47, 0,  49, 50, -3, -1, -2, -4, -7, -5, -6};

TEST_F(UpgradeBaseTest, EveryIdHasItsClassAndItsCheckFollowsTheTable) {
  EXPECT_EQ(UpgradeFactory::Create(0), nullptr);
  EXPECT_EQ(UpgradeFactory::Create(59), nullptr);
  engine::GameObject::Create("Unlocks")->AddComponent<UnlockTracker>();
  for (int id = 1; id <= 58; ++id) {
    const auto upgrade = UpgradeFactory::Create(id);
    ASSERT_NE(upgrade, nullptr) << id;
    EXPECT_EQ(upgrade->Id(), id);
    // A new host for each id keeps earlier additions out of the check. Only the direct
    // prerequisite is then added: id 4 passes with 3 alone, although 3 itself needs 2.
    AttackerBase* attacker = MakeAttacker();
    UpgradeHost* host = attacker->GetOwner();
    const int p = kPrerequisite[id];
    if (p > 0) {
      EXPECT_FALSE(upgrade->CanUnlock(*host)) << id;
      host->AddUpgrade(p);
      EXPECT_TRUE(upgrade->CanUnlock(*host)) << id;
    } else if (p < 0) {
      EXPECT_FALSE(upgrade->CanUnlock(*host)) << id;
      // Unlocks pile up over the loop. The check before this line can still fail for each gated id
      // because no two ids share a kind.
      UnlockTracker::AddUnlocked(-p);
      EXPECT_TRUE(upgrade->CanUnlock(*host)) << id;
    } else {
      EXPECT_TRUE(upgrade->CanUnlock(*host)) << id;
    }
    // Held once, never again; 58 is never held, so its check keeps accepting.
    if (id != 58) {
      host->AddUpgrade(id);
      EXPECT_FALSE(upgrade->CanUnlock(*host)) << id;
    }
  }
}

TEST_F(UpgradeBaseTest, ChainsActAtTheirHighestOwnedMember) {
  AttackerBase* attacker = MakeAttacker();
  UpgradeHost* host = attacker->GetOwner();
  EXPECT_EQ(Attacker::CriticalChance(host), 0);
  host->AddUpgrade(5);
  // Id 6, the prerequisite of 7, is left out: AddUpgrade does not enforce the chain, and the
  // lookup needs no complete one.
  host->AddUpgrade(7);
  EXPECT_EQ(Attacker::CriticalChance(host), 30);
  EXPECT_EQ(Attacker::SplashRadiusSquared(host), 225.0f);
  host->AddUpgrade(22);
  // 225 is a radius of 15 squared. Upgrade 22 doubles the square, so the radius itself grows to
  // about 21.2, not 30.
  EXPECT_EQ(Attacker::SplashRadiusSquared(host), 450.0f);
}

}  // namespace
}  // namespace gamecore
