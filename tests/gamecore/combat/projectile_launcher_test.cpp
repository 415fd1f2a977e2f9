// ProjectileLauncher: the contact factor of upgrade 8, the bounces up to the contact limit, and
// the zone of upgrade 19.
#include "gamecore/combat/projectile_launcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamecore/combat/attacker.h"
#include "gamecore/combat/damage_zone.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class ProjectileLauncherTest : public testing::CombatTest {
 protected:
  // Creatures in a row at x = 10, 20, 30, 40, 50; an attacker at the origin with base stats.
  void SetUp() override {
    CombatTest::SetUp();
    for (int i = 1; i <= 5; ++i) row.push_back(Spawn(1000.0, {}, content::kFeatureCreaturePrefab, {10.0f * i, 0, 0}));
  }
  ProjectileLauncher* Launcher(const std::vector<int>& upgrades, bool bounce, int shots) {
    AttackerBase* attacker = MakeAttacker(upgrades);
    attacker->ResetStats();
    auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<ProjectileLauncher>();
    launcher->attacker = attacker;
    launcher->shots = shots;
    launcher->bounce = bounce;
    return launcher;
  }
  // The launcher touches the creature where it stands.
  static void Touch(ProjectileLauncher& launcher, Creature& creature) {
    launcher.GetTransform().SetPosition(creature.GetTransform().Position());
    launcher.HitTarget(engine::Ref<Creature>(&creature));
  }
  std::vector<Creature*> row;
};

TEST_F(ProjectileLauncherTest, UpgradeEightGrowsTheFactorByHalfPerContact) {
  ProjectileLauncher* launcher = Launcher({8, 2, 3, 4}, true, 1);
  for (int i = 0; i < 3; ++i) {
    Creature* x = i == 0 ? row[0] : launcher->target.Get();
    ASSERT_NE(x, nullptr) << i;
    const double before = x->hitPoints;
    Touch(*launcher, *x);
    EXPECT_DOUBLE_EQ(before - x->hitPoints, 10.0 * (1.0 + 0.5 * i)) << i;
  }
}

TEST_F(ProjectileLauncherTest, WithUpgradeThreeAShotBouncesThreeTimesAndDeliversOnItsFourthContact) {
  ProjectileLauncher* launcher = Launcher({2, 3}, true, 1);
  EXPECT_EQ(launcher->MaxContacts(), 4);
  Creature* x = row[0];
  for (int i = 0; i < 3; ++i) {
    Touch(*launcher, *x);
    // Bounced: on to the next creature along the flight, the projectile still carrying its shot.
    EXPECT_EQ(launcher->target.Get(), row[static_cast<std::size_t>(i + 1)]) << i;
    EXPECT_EQ(launcher->shots, 1);
    x = launcher->target.Get();
  }
  Touch(*launcher, *x);
  EXPECT_EQ(launcher->shots, 0);
  EXPECT_FALSE(launcher->GetGameObject().ActiveSelf());
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(row[static_cast<std::size_t>(i)]->hitPoints, 990.0) << i;
  EXPECT_DOUBLE_EQ(row[4]->hitPoints, 1000.0);
}

TEST_F(ProjectileLauncherTest, WithoutTheFlagItHitsLikeThePlainProjectileButKeepsTheFactor) {
  ProjectileLauncher* launcher = Launcher({8}, false, 2);
  EXPECT_EQ(launcher->MaxContacts(), 1);
  Touch(*launcher, *row[0]);
  EXPECT_DOUBLE_EQ(row[0]->hitPoints, 980.0);
  EXPECT_FALSE(launcher->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore
