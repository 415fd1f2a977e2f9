// SpawnerEffect: copies on the 160th, 320th and 480th tick, each joining the level 2 s later, and
// a copy whose maker died while it waited goes away.
#include "gamecore/combat/spawner_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/board/tile_factory_prefabs.h"
#include "engine/core/game_object.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class SpawnerEffectTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    auto* factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    factory->spawnerCreaturePrefab = engine::PrefabRegistry::Find(content::kSpawnerCreaturePrefab);
  }

  SpawnerEffect* Spawner(Creature& creature, int count) {
    auto& effect = static_cast<SpawnerEffect&>(creature.AddEffect(std::make_unique<SpawnerEffect>()));
    effect.SetCount(count);
    return &effect;
  }

  // The spawner copies that exist, active or not.
  std::size_t Copies() {
    std::size_t n = 0;
    for (engine::GameObject* root : runtime().Roots()) n += root->Name().starts_with("SpawnerCreature") ? 1 : 0;
    return n;
  }
};

TEST_F(SpawnerEffectTest, ACountOfThreeSpawnsOnTicks160_320And480AndEachCopyJoinsTwoSecondsLater) {
  Creature* maker = Spawn(40.0, {{0, 0, 0}, {1000, 0, 0}});
  maker->SetSpeed(0.0f);
  SpawnerEffect* spawner = Spawner(*maker, 3);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    StepFrames(159 - (k > 1 ? 32 : 0), kFrame);
    EXPECT_EQ(Copies(), static_cast<std::size_t>(k - 1));
    StepFrames(1, kFrame);
    ASSERT_EQ(Copies(), static_cast<std::size_t>(k));
    EXPECT_EQ(session->trackedCreatures.size(), static_cast<std::size_t>(k));
    StepFrames(31, kFrame);
    EXPECT_EQ(session->trackedCreatures.size(), static_cast<std::size_t>(k));
    StepFrames(1, kFrame);
    ASSERT_EQ(session->trackedCreatures.size(), static_cast<std::size_t>(k + 1));
    Creature* copy = session->trackedCreatures.back().Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetGameObject().ActiveSelf());
    // No hit-point modifier: half the maker's hit points.
    EXPECT_EQ(copy->maxHitPoints, 20.0);
  }
  EXPECT_EQ(spawner->remainingSpawns, 0);
  StepFrames(200, kFrame);
  EXPECT_EQ(Copies(), 3u);
}

TEST_F(SpawnerEffectTest, ACopyWhoseMakerDiedWhileItWaitedGoesAway) {
  engine::GameObject* modifierObject = engine::GameObject::Create("Feature");
  modifierObject->AddComponent<HitPointModifier>();
  Creature* maker = Spawn(40.0);
  Spawner(*maker, 1);
  StepFrames(170, kFrame);
  ASSERT_EQ(Copies(), 1u);
  maker->TakeDamage(0, 100.0, nullptr, 1);
  StepFrames(30, kFrame);
  EXPECT_EQ(Copies(), 0u);
  // The session prunes the dead maker from its tracked creatures as well.
  EXPECT_TRUE(session->trackedCreatures.empty());
}

}  // namespace
}  // namespace gamecore
