// TriggerZone: the creature fade by depth, through the formula and through the trigger messages.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/trigger_zone.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// A creature that keeps the last renderer level it was given.
class FakeCreature : public Creature {
 public:
  float rendererLevel = -1.0f;
  void SetRendererLevel(float level) override { rendererLevel = level; }
};

class TriggerZoneTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto* zoneObject = engine::GameObject::Create("Zone");
    auto* collider = zoneObject->AddComponent<engine::Collider>();
    collider->isTrigger = true;
    collider->size = {10.0f, 2.0f, 10.0f};  // x extent 5
    zone = zoneObject->AddComponent<TriggerZone>();
  }

  // A creature whose collider has z extent 2 and whose model sits at x = modelX.
  FakeCreature* MakeCreature(float modelX, double hitPoints = 10.0) {
    auto* object = engine::GameObject::Create("Creature");
    object->AddComponent<engine::Collider>()->size = {2.0f, 2.0f, 4.0f};
    auto* creature = object->AddComponent<FakeCreature>();
    creature->hitPoints = hitPoints;
    auto* model = engine::GameObject::Create("Model", object);
    model->GetTransform().SetPosition({modelX, 0.0f, 0.0f});
    creature->body = model;
    return creature;
  }

  TriggerZone* zone = nullptr;
};

TEST_F(TriggerZoneTest, TheLevelFallsFromHalfToZeroWithDepth) {
  struct Case {
    float distance;
    float level;
  };
  // Full level within 0.5 x 5; zero from 5 + 2 on; halfway gives 0.25.
  for (const Case c : {Case{0.0f, 0.5f}, Case{2.5f, 0.5f}, Case{4.75f, 0.25f}, Case{7.0f, 0.0f}, Case{30.0f, 0.0f}}) {
    FakeCreature* creature = MakeCreature(c.distance);
    zone->OnCreatureInside(*creature->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(creature->rendererLevel, c.level) << "distance " << c.distance;
  }
}

TEST_F(TriggerZoneTest, DeadCreaturesAndOtherObjectsAreLeftAlone) {
  FakeCreature* dead = MakeCreature(0.0f, 0.0);
  zone->OnCreatureInside(*dead->GetComponent<engine::Collider>());
  EXPECT_EQ(dead->rendererLevel, -1.0f);
  auto* rock = engine::GameObject::Create("Rock")->AddComponent<engine::Collider>();
  zone->OnCreatureInside(*rock);  // no creature: nothing happens
}

TEST_F(TriggerZoneTest, TheLevelFollowsACreatureThatStaysInside) {
  FakeCreature* creature = MakeCreature(0.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(creature->rendererLevel, 0.5f);  // set on entering
  creature->body->GetTransform().SetPosition({4.75f, 0.0f, 0.0f});
  StepFrames(1);
  EXPECT_FLOAT_EQ(creature->rendererLevel, 0.25f);  // and while it stays
}

}  // namespace
}  // namespace gamecore
