// AttackerMount and the building's helpers: spawning, the pivot's snap, the range display, the
// flag zone and the turning functions.
#include "gamecore/combat/attacker_mount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/board/tile_factory_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/trigger_flag_zone.h"
#include "gamecore/combat/turn_toward_helper.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Each test works on a complete building made from the registered prefab, so the host, its mount,
// the attacker and the range display are wired as the prefab wires them and not by the fixture's
// MakeAttacker.
class AttackerMountTest : public testing::CombatTest {
 protected:
  UpgradeHost* Building() {
    engine::GameObject* object = engine::Instantiate(engine::PrefabRegistry::Find(content::kKind0DecorationPrefab));
    return object->GetComponent<UpgradeHost>();
  }
};

TEST_F(AttackerMountTest, TheBuildingIsSetUpWhenMadeAndASecondSpawnReplacesTheFirstAttacker) {
  UpgradeHost* host = Building();
  AttackerMount* mount = host->mount.Get();
  ASSERT_NE(host->GetAttacker(), nullptr);
  EXPECT_EQ(host->GetAttacker()->GetOwner(), host);
  EXPECT_EQ(host->GetAttacker()->range, 30.0f);
  EXPECT_EQ(host->GetAttacker()->rangeIndicator.Get(), mount->rangeIndicator.Get());
  // Held as a Ref, since the spawn below destroys this object: a Ref can still be asked whether it
  // is alive, where a raw pointer would dangle.
  const engine::Ref<engine::GameObject> first = mount->instance;
  mount->SpawnAttacker(*host);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_TRUE(mount->instance.IsAlive());
  EXPECT_TRUE(mount->holder->ActiveSelf());
}

TEST_F(AttackerMountTest, ThePivotSnapsToTheFirstTargetAndATargetOnThePivotGivesTheBareTurn) {
  UpgradeHost* host = Building();
  AttackerBase* attacker = host->GetAttacker();
  // The creature stands exactly on the pivot, so the direction to it is the zero vector and gives
  // no heading to look along.
  Creature* creature = Spawn(100.0, {}, content::kFeatureCreaturePrefab, host->mount->pivot->GetTransform().Position());
  // Both lists are filled by hand and UpdateMount is called directly, with no frame stepped, so
  // the attacker's own target search plays no part.
  attacker->inRange.emplace_back(creature);
  attacker->targets.emplace_back(creature);
  host->mount->UpdateMount();
  // With no heading the look turn counts as the identity, and only the fixed -90 degrees about x
  // remains.
  const engine::Quaternion bare = engine::Quaternion::Identity() * engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  EXPECT_NEAR(engine::Quaternion::Angle(host->mount->pivot->GetTransform().Rotation(), bare), 0.0f, 1e-3f);
  creature->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  // One call reaches the full turn towards +x: the pivot snaps and has no turning rate, unlike
  // TurnToward in the last test.
  host->mount->UpdateMount();
  const engine::Quaternion toward =
      engine::Quaternion::LookRotation({1.0f, 0.0f, 0.0f}, engine::Vector3::Up()) * engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  EXPECT_NEAR(engine::Quaternion::Angle(host->mount->pivot->GetTransform().Rotation(), toward), 0.0f, 1e-3f);
}

TEST_F(AttackerMountTest, SelectionShowsTheRangeAndTwoTogglesLeaveItAsItWas) {
  UpgradeHost* host = Building();
  engine::GameObject* range = host->mount->rangeIndicator.Get();
  EXPECT_FALSE(range->ActiveSelf());
  host->ToggleSelected();
  EXPECT_TRUE(host->IsSelected());
  EXPECT_TRUE(range->ActiveSelf());
  // The scale is a diameter: twice the attacker's range of 30.
  EXPECT_EQ(range->GetTransform().LocalScale(), engine::Vector3(60.0f, 60.0f, 60.0f));
  host->ToggleSelected();
  EXPECT_FALSE(range->ActiveSelf());
  // The reveal zone shows only for an attacker that prefers flagged creatures.
  auto* zone = host->model->GetComponent<TriggerFlagZone>();
  host->ToggleSelected();
  EXPECT_FALSE(zone->visual->ActiveSelf());
  // Setting the trait while the building is selected is followed by two toggles, off and on again,
  // so that selection is shown anew with the trait in force.
  dynamic_cast<Attacker*>(host->GetAttacker())->preferFlagged = true;
  host->ToggleSelected();
  host->ToggleSelected();
  EXPECT_TRUE(zone->visual->ActiveSelf());
}

TEST_F(AttackerMountTest, TheTurningFunctionsKeepADeadBandAndTurnAtMostTheirRate) {
  Creature* creature = Spawn(100.0);
  engine::GameObject* turret = engine::GameObject::Create("Turret");
  turret->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  // Puts the creature on a circle of radius 10 around the turret: 0 degrees is straight ahead
  // along +z, and positive angles lie towards +x. The height of 3 must not enter the measured
  // angle.
  auto place = [&](float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    creature->GetTransform().SetPosition({10.0f * std::sin(r), 3.0f, -10.0f + 10.0f * std::cos(r)});
  };
  place(4.9f);
  EXPECT_NEAR(TurnTowardHelper::SignedAngleTo(turret->GetTransform(), creature), 4.9f, 1e-3f);
  TurnTowardHelper::TurnToward(turret->GetTransform(), creature, 90.0f);
  EXPECT_NEAR(turret->GetTransform().Rotation().EulerAngles().y, 0.0f, 1e-4f);
  place(-30.0f);
  EXPECT_NEAR(TurnTowardHelper::SignedAngleTo(turret->GetTransform(), creature), -30.0f, 1e-3f);
  // 90 degrees a second at the game clock's delta of a 0.025 s frame (0.1 s at normal speed).
  StepFrames(1, 0.025);
  // TurnToward takes its time step from the game clock, so the frame has to be stepped first. The
  // turn is 90 x 0.1 = 9 degrees, which brings -30 to -21.
  TurnTowardHelper::TurnToward(turret->GetTransform(), creature, 90.0f);
  EXPECT_NEAR(TurnTowardHelper::SignedAngleTo(turret->GetTransform(), creature), -21.0f, 1e-2f);
  // A null target counts as straight ahead and is not an error.
  EXPECT_EQ(TurnTowardHelper::SignedAngleTo(turret->GetTransform(), nullptr), 0.0f);
}

}  // namespace
}  // namespace gamecore
