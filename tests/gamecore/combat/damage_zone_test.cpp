// DamageZone: stacks corrosion applications every 0.25 s of game-clock time, gone after 3 s,
// standing still while the game is paused.
#include "gamecore/combat/damage_zone.h"

#include <gtest/gtest.h>

#include "content/combat/host_prefabs.h"
#include "engine/core/prefab.h"
#include "gamecore/combat/corrosion_effect.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/prefab_pool.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class DamageZoneTest : public testing::CombatTest {
 protected:
  // A two-stack zone of an attacker with upgrade 16 (each application adds 0.01 to the rate)
  // over a standing creature.
  DamageZone* ZoneOver(Creature& creature) {
    AttackerBase* attacker = MakeAttacker({16});
    engine::GameObject* object = PrefabPool::Spawn(engine::PrefabRegistry::Find(content::kDamageZonePrefab));
    object->GetTransform().SetPosition(creature.GetTransform().Position());
    auto* zone = object->GetComponent<DamageZone>();
    zone->Setup(0, attacker, 2);
    object->SetActive(true);
    return zone;
  }
  static double Rate(const Creature& c) { return c.GetTimedEffect<CorrosionEffect>()->rate; }
};

TEST_F(DamageZoneTest, TwoStacksCorrodeTwiceAQuarterSecondAndTheZoneEndsAfterThreeSeconds) {
  Creature* creature = Spawn(200.0);
  DamageZone* zone = ZoneOver(*creature);
  StepFrames(1, kFrame);
  EXPECT_NEAR(Rate(*creature), 0.04, 1e-9);
  StepFrames(2, kFrame);
  EXPECT_NEAR(Rate(*creature), 0.04, 1e-9);
  StepFrames(1, kFrame);
  EXPECT_NEAR(Rate(*creature), 0.06, 1e-9);
  StepFrames(4, kFrame);
  EXPECT_NEAR(Rate(*creature), 0.08, 1e-9);
  StepFrames(39, kFrame);  // 47 frames: 2.9375 s
  EXPECT_TRUE(zone->GetGameObject().ActiveSelf());
  StepFrames(1, kFrame);
  EXPECT_FALSE(zone->GetGameObject().ActiveSelf());
}

TEST_F(DamageZoneTest, WhilePausedItNeitherTicksNorExpires) {
  Creature* creature = Spawn(200.0);
  DamageZone* zone = ZoneOver(*creature);
  StepFrames(1, kFrame);
  GameClock::Pause();
  const double rate = Rate(*creature);
  StepFrames(200, kFrame);
  EXPECT_EQ(Rate(*creature), rate);
  EXPECT_TRUE(zone->GetGameObject().ActiveSelf());
  GameClock::Resume();
}

}  // namespace
}  // namespace gamecore
