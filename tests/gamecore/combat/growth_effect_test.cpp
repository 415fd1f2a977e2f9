// GrowthEffect: the attackers of hosts in reach hold their fire, hosts with upgrade 39 excepted,
// and the growth visual points at the nearest host.
#include "gamecore/combat/growth_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/renderer.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class GrowthEffectTest : public testing::CombatTest {};

TEST_F(GrowthEffectTest, HostsWithinReachAreDisabledUnlessTheyHaveUpgrade39) {
  AttackerBase* inReach = MakeAttacker({}, {30, 0, 0});
  AttackerBase* exempt = MakeAttacker({39}, {0, 0, 10});
  AttackerBase* beyond = MakeAttacker({}, {30.01f, 0, 0});
  Creature* creature = Spawn(10.0);
  auto& growth = static_cast<GrowthEffect&>(creature->AddEffect(std::make_unique<GrowthEffect>(30.0f)));
  EXPECT_TRUE(creature->growthVisuals[0]->ActiveSelf());
  growth.Tick();
  EXPECT_EQ(inReach->disableTimer, AttackerBase::kDisableSeconds);
  EXPECT_EQ(exempt->disableTimer, 0.0f);
  EXPECT_EQ(beyond->disableTimer, 0.0f);
  EXPECT_EQ(growth.NearestHostPosition(), (engine::Vector3{0, 0, 10}));
  const engine::Color target = growth.growthMaterial->GetColor(growth.colorPropertyId);
  EXPECT_EQ(target.b, 10.0f);
  EXPECT_FLOAT_EQ(creature->growthRenderer->GetTransform().LocalScale().x, 30.0f);
}

}  // namespace
}  // namespace gamecore
