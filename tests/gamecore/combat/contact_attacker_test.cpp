// ContactAttacker: the whole shot from the attacker's volley to the creature's hit, frame by
// frame; retargeting; the bouncing launcher's factor and contacts; the damage zone's ticks.
#include "gamecore/combat/contact_attacker.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/combat/host_prefabs.h"
#include "content/board/tile_factory_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/damage_zone.h"
#include "gamecore/combat/projectile_launcher.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/prefab_pool.h"
#include "tests/gamecore/combat/combat_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

constexpr const char* kPlainProjectile = "Test/PlainProjectile";

// Where the test's projectile moved on each frame, and the creature's hits.
class ContactAttackerTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // A bare projectile with just the parts a shot needs. Its layer and radius are the game's own
    // constants, so the hit frames expected in the first test depend on them.
    engine::PrefabRegistry::Register(kPlainProjectile, [] {
      engine::GameObject* root = engine::GameObject::Create("PlainProjectile");
      root->AddComponent<DelayedPoolReturn>();
      root->SetLayer(content::kProjectileLayer);
      auto* collider = root->AddComponent<engine::SphereCollider>();
      collider->radius = content::kProjectileRadius;
      collider->isTrigger = true;
      root->AddComponent<ContactAttacker>()->contactCollider = collider;
      // Projectiles start inactive and are switched on when they are fired.
      root->SetActive(false);
      return root;
    });
    pool = engine::GameObject::Create("Sfx")->AddComponent<testing::FakeSfxPool>();
    // The sound that the first test expects to find in playedAt.
    engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>()->attackerSecond = "hit";
  }

  // The building of a kind-0 tile, its attacker firing the plain projectile.
  UpgradeHost* Building() {
    engine::GameObject* object = engine::Instantiate(engine::PrefabRegistry::Find(content::kKind0DecorationPrefab));
    auto* host = object->GetComponent<UpgradeHost>();
    // Replaced before a frame is stepped, so that even the first volley uses the plain projectile.
    host->GetAttacker()->projectilePrefab = engine::PrefabRegistry::Find(kPlainProjectile);
    return host;
  }

  testing::FakeSfxPool* pool = nullptr;
};

// Each hit does 10, so 25 hit points go to 15, 5 and -5 and the third shot kills. A frame is 1/16
// of a game second, which makes one volley each 16 frames.
TEST_F(ContactAttackerTest, ThreeShotsFlyFifteenUnitsAndKillAStandingCreatureOnTheirThirdHit) {
  UpgradeHost* host = Building();
  Creature* creature = Spawn(25.0, {}, content::kFeatureCreaturePrefab, {15.0f, 0.0f, 0.0f});
  int kills = 0;
  // Holds a pointer, so that however often the delegate is copied, the same counter is raised.
  struct Count {
    int* n;
    void operator()() const { ++*n; }
  };
  const auto counter = engine::Delegate<void()>::Lambda(Count{&kills});
  GameplayEventHub::CreatureKilled().Add(counter);
  AttackerBase* attacker = host->GetAttacker();
  std::vector<int> queued, hits;
  double hitPoints = creature->hitPoints;
  for (int frame = 1; frame <= 60; ++frame) {
    StepFrames(1, kFrame);
    // Looked at after the frame has run: a shot shows as pending in the frame of its volley and
    // has left the queue by the next one.
    if (!attacker->pendingShots.empty()) queued.push_back(frame);
    const double now = creature->hitPoints;
    if (now != hitPoints) hits.push_back(frame);
    hitPoints = now;
  }
  EXPECT_EQ(queued, (std::vector<int>{16, 32, 48}));
  // The flights take 6, 5 and 5 frames from the volleys at 16, 32 and 48.
  EXPECT_EQ(hits, (std::vector<int>{22, 37, 53}));
  EXPECT_LE(creature->hitPoints, 0.0);
  EXPECT_EQ(host->GetKillCount(), 1);
  EXPECT_EQ(kills, 1);
  // Three hits, but the sound is played only once.
  EXPECT_EQ(pool->playedAt, (std::vector<AudioClipRef>{"hit"}));
  // The event outlives this test, while the delegate points at a local variable; left in place, a
  // later kill would write through a dangling pointer.
  GameplayEventHub::CreatureKilled().Remove(counter);
}

TEST_F(ContactAttackerTest, AShotLeftOverFromAKillFliesOnWithinThirtyUnitsAndTenDegrees) {
  struct Case {
    engine::Vector3 aimOrigin;  // the attacker's
    engine::Vector3 next;       // where the second creature stands
    bool retargets;
  };
  // The 30 units are measured from the first creature's place at (20, 0, 0). The angle lies
  // between the line from the aim origin to the shot and the shot's flight, not the direction of
  // the new target: the second case keeps its target although it stands off to the side. The last
  // case has the first one's distance of 20 and fails on the angle alone.
  const Case cases[] = {
      {{0, 0, 0}, {40, 0, 0}, true},     // 20 from the old aim point, straight on
      {{0, 0, 0}, {20, 0, 29.9f}, true},  // just inside 30
      {{0, 0, 0}, {20, 0, 30.1f}, false},  // just outside
      {{18, 0, -10}, {40, 0, 0}, false},   // the flight turned 90 degrees from the attacker
  };
  for (const Case& c : cases) {
    AttackerBase* attacker = MakeAttacker();
    attacker->ResetStats();
    attacker->aimOrigin = engine::GameObject::Create("AimOrigin");
    attacker->aimOrigin->GetTransform().SetPosition(c.aimOrigin);
    Creature* first = Spawn(5.0, {}, content::kFeatureCreaturePrefab, {20, 0, 0});
    Creature* second = Spawn(100.0, {}, content::kFeatureCreaturePrefab, c.next);
    // Made without a collider, so physics cannot report a contact and the test calls OnContact
    // itself.
    auto* projectile = engine::GameObject::Create("Shot")->AddComponent<ContactAttacker>();
    projectile->GetTransform().SetPosition({18, 0, 0});
    projectile->attacker = attacker;
    projectile->target = first;
    projectile->shots = 3;
    // Attacker, target and shot count have to be set before the launch, which starts the flight
    // towards the target.
    projectile->Launch();
    projectile->OnContact(engine::Ref<Creature>(first));
    EXPECT_LE(first->hitPoints, 0.0);
    // The contact uses up one of the three shots, since 10 damage is enough for 5 hit points; the
    // other two are what flies on.
    EXPECT_EQ(projectile->shots, 2);
    // The new target is looked for in the next frame, not during the contact. If none qualifies,
    // the projectile is switched off.
    StepFrames(1, kFrame);
    EXPECT_EQ(projectile->target.Get() == second, c.retargets) << c.next.z;
    EXPECT_EQ(projectile->GetGameObject().ActiveSelf(), c.retargets) << c.next.z;
    // Without this, the first case's survivor at (40, 0, 0) would still be tracked and would serve
    // as a target in the cases that expect none.
    session->trackedCreatures.clear();
  }
}

}  // namespace
}  // namespace gamecore
