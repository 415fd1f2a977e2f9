// Attacker: traits, critical hits, the shield rule, splash and the round bonus.
#include "gamecore/combat/attacker.h"

#include "engine/coro/waits.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/corrosion_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/projectile_launcher.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// Adds trait and upgrade behaviour to the base attacker's steps. A volley goes through Fire, which
// picks the prefab, and OnShotSpawned, which prepares each projectile. Hit runs the base damage
// steps, which call back into BaseDamageFor and ModifyDamage here, and then adds splash, corrosion
// and slowing. Creatures can vanish during any damage call, so references are resolved again after
// each one. Upgrades are read from the owning host at the time of use, and an attacker without a
// host counts as having none.
bool Attacker::HasTrait(AttackerTrait trait) const {
  switch (trait) {
    case AttackerTrait::Slowing: return slowing;
    case AttackerTrait::Corroding: return corroding;
    case AttackerTrait::PreferCrowds: return preferCrowds;
    case AttackerTrait::Bouncing: return bouncing;
    case AttackerTrait::ShieldBreaker: return shieldBreaker;
    case AttackerTrait::GrowingDamage: return growingDamage;
    case AttackerTrait::PreferFlagged: return preferFlagged;
  }
  return false;
}

void Attacker::SetTrait(AttackerTrait trait) {
  switch (trait) {
    case AttackerTrait::Slowing: slowing = true; break;
    case AttackerTrait::Corroding: corroding = true; break;
    case AttackerTrait::PreferCrowds: preferCrowds = true; break;
    case AttackerTrait::Bouncing: bouncing = true; break;
    case AttackerTrait::ShieldBreaker: shieldBreaker = true; break;
    case AttackerTrait::GrowingDamage: growingDamage = true; break;
    case AttackerTrait::PreferFlagged: preferFlagged = true; break;
  }
}

bool Attacker::Owns(int upgrade) const {
  const UpgradeHost* host = GetOwner();
  return host != nullptr && host->HasUpgrade(upgrade);
}

// Tested from the highest upgrade down, so a host holding several gets only the best one. The
// values are squares: 562.5 is 2.5 times 225, which widens the radius from 15 to about 23.7, not
// to 37.5.
float Attacker::SplashRadiusSquared(const UpgradeHost* host) {
  if (host == nullptr) return kCrowdRadiusSquared;
  if (host->HasUpgrade(23)) return 562.5f;
  if (host->HasUpgrade(22)) return 450.0f;
  if (host->HasUpgrade(21)) return 337.5f;
  return kCrowdRadiusSquared;
}

// Chances replace each other and do not add up: a host with upgrades 5 and 6 has 20 percent, not
// 30.
int Attacker::CriticalChance(const UpgradeHost* host) {
  if (host == nullptr) return 0;
  if (host->HasUpgrade(7)) return 30;
  if (host->HasUpgrade(6)) return 20;
  if (host->HasUpgrade(5)) return 10;
  return 0;
}

// The two doublings multiply: damage 10 against an active flag with upgrade 35 becomes 20, and a
// critical hit makes it 40.
double Attacker::BaseDamageFor(Creature& target) {
  double a = GetDamage();
  if (Owns(35)) {
    const FlagEffect* flag = target.GetEffect<FlagEffect>();
    if (flag != nullptr && flag->IsActive()) a = 2.0 * a;
  }
  const int chance = CriticalChance(GetOwner());
  // The draw is made on every hit, even at no chance.
  if (XorShiftRandom::Range(100) < chance) a = 2.0 * a;
  return a;
}

void Attacker::Hit(Creature& target, float factor) {
  // The base hit may kill or remove the target, so it is reached through this reference from here
  // on.
  const engine::Ref<Creature> ref(&target);
  AttackerBase::Hit(target, factor);
  const float now = static_cast<float>(engine::Time::ScaledTime());
  if (now - lastHitSound >= kSoundThrottleSeconds) {
    if (Creature* live = ref.Get()) {
      const AssetReferenceHub* hub = AssetReferenceHub::Instance();
      if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) {
        pool->PlayAt(AimPointOf(*live), hub->attackerSecond);
      }
    }
    // The time is stored even when nothing could be played, so the next attempt also waits out the
    // throttle.
    lastHitSound = now;
  }
  Creature* live = ref.Get();
  if (live == nullptr) return;
  // Splash comes before the hit point check, so a killing hit still splashes while the creature
  // object exists.
  if (preferCrowds) Splash(ref, live->GetTransform().Position(), factor, false);
  live = ref.Get();
  // Splash can change the target too, so it is looked up again; the lasting effects go only to a
  // survivor.
  if (live == nullptr || live->hitPoints <= 0.0) return;
  if (corroding) {
    if (auto* corrosion = live->GetTimedEffect<CorrosionEffect>()) corrosion->Apply(sourceTag, *this);
  }
  if (slowing) {
    const UpgradeHost* host = GetOwner();
    auto* slow = live->GetTimedEffect<SlowEffect>();
    if (slow != nullptr && host != nullptr) slow->Apply(sourceTag, *host);
  }
}

// Replaces the base step. The multiplier m counts only against the shield and is divided out of
// what is left. A shield breaker with upgrade 27 has m = 2 x 1.5 = 3, so 100 damage meets the
// shield as 300; if 150 is left over, the creature faces 50.
double Attacker::ModifyDamage(Creature& target, double amount) {
  ShieldEffect* shield = target.GetEffect<ShieldEffect>();
  if (shield == nullptr || !shield->IsActive()) return amount;
  // The cut to a tenth also holds for the damage left after the shield, since it is never undone
  // below.
  if (!shieldBreaker) amount = amount * 0.1;
  float u = 1.0f;
  if (Owns(28)) {
    u = 2.5f;
  } else if (Owns(27)) {
    u = 2.0f;
  } else if (Owns(26)) {
    u = 1.5f;
  }
  float m = 1.0f;
  if (shieldBreaker) {
    m = u * 1.5f;
  } else {
    const engine::Vector3 at = GetTransform().Position();
    // The search ends at the first host with upgrade 30 and an attacker, so the 1.2 is applied at
    // most once. The range tested is that attacker's, not this one's.
    for (const engine::Ref<UpgradeHost>& ref : UpgradeHost::HostRegistry()) {
      const UpgradeHost* host = ref.Get();
      if (host == nullptr || !host->HasUpgrade(30)) continue;
      const AttackerBase* theirs = host->GetAttacker();
      if (theirs == nullptr) continue;
      const float r = theirs->GetRange();
      if ((theirs->GetTransform().Position() - at).SqrMagnitude() <= r * r) m = 1.2f;
      break;
    }
  }
  const double md = static_cast<double>(m);
  const double left = shield->Absorb(engine::Ref<AttackerBase>(this), amount * md);
  return left / md;
}

engine::Vector3 Attacker::GetFireOrigin() const {
  const UpgradeHost* host = GetOwner();
  if (host != nullptr) {
    if (const engine::GameObject* origin = host->fireOrigin.Get()) return origin->GetTransform().Position();
  }
  return GetTransform().Position();
}

// The mode goes through SetTargetMode so that the comparer is installed and listeners are told;
// setting the field alone would leave the old order.
void Attacker::SetState(const AttackerState& state) {
  bonusDamage = state.bonusDamage;
  SetTargetMode(state.targetMode);
}

// The prefab is chosen when shots are queued; shots added to an entry already waiting for the same
// target use that entry's prefab.
void Attacker::Fire(const engine::Ref<Creature>& target, std::int32_t shots) {
  QueueShots(target, corroding ? corrodingProjectilePrefab : projectilePrefab, shots);
}

void Attacker::OnShotSpawned(ContactAttacker& projectile) {
  if (engine::GameObject* muzzle = PrefabPool::Spawn(corroding ? corrodingMuzzleEffectPrefab : muzzleEffectPrefab)) {
    muzzle->GetTransform().SetPosition(GetFireOrigin());
    muzzle->SetActive(true);
  }
  // The muzzle effect above is shown for any projectile; the rest needs a launcher that is still
  // alive, as Launch has already run.
  auto* launcher = dynamic_cast<ProjectileLauncher*>(&projectile);
  if (launcher == nullptr || !engine::IsAlive(launcher)) return;
  // Both fields are written for each shot, so values left in the instance have no effect.
  launcher->bounce = bouncing;
  launcher->contacts = 0;
  const float now = static_cast<float>(engine::Time::ScaledTime());
  if (now - lastShotSound < kSoundThrottleSeconds) return;
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  if (hub != nullptr && pool != nullptr && !hub->attackerShots.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(hub->attackerShots.size()));
    pool->PlayAt(launcher->GetTransform().Position(), hub->attackerShots[static_cast<std::size_t>(pick)]);
  }
  lastShotSound = now;
}

// The base update rebuilds targets and may fire. PruneTargets clears only inRange, so the loop
// below still checks each target for life before aiming the beam at it.
void Attacker::Update() {
  AttackerBase::Update();
  if (!shieldBreaker) return;
  PruneTargets();
  UpgradeHost* host = GetOwner();
  engine::LineRenderer* beam = host != nullptr ? host->beam.Get() : nullptr;
  if (beam == nullptr) return;
  const Creature* first = nullptr;
  for (const engine::Ref<Creature>& ref : targets) {
    if (IsLiveCreature(ref.Get())) {
      first = ref.Get();
      break;
    }
  }
  if (first != nullptr) {
    // The end points are set before the beam is enabled, so it does not show its old position.
    beam->SetPositions({beam->GetTransform().Position(), AimPointOf(*first)});
    beam->SetEnabled(true);
  } else {
    beam->SetEnabled(false);
  }
}

void Attacker::OnEnable() {
  // OnDisable removes the same delegate, so a disabled attacker does not grow and enabling it
  // again does not register it twice.
  SessionController::RoundAdvanced().Add(engine::Delegate<void()>::Member<&Attacker::OnRoundStarted>(this));
}
void Attacker::OnDisable() {
  SessionController::RoundAdvanced().Remove(engine::Delegate<void()>::Member<&Attacker::OnRoundStarted>(this));
}

// Only the highest upgrade counts: with 42 each round adds 2 + 3 = 5. The sum lives in
// bonusDamage, which GetState saves.
void Attacker::OnRoundStarted() {
  if (!growingDamage) return;
  bonusDamage += kRoundBonus;
  if (Owns(42)) {
    bonusDamage += 3;
  } else if (Owns(41)) {
    bonusDamage += 2;
  } else if (Owns(40)) {
    bonusDamage += 1;
  }
}

void Attacker::Splash(const engine::Ref<Creature>& target, engine::Vector3 position, float factor, bool followUp) {
  if (Creature* live = target.Get()) Creature::ReplayObject(live->impactObjects[2].Get());
  const SessionController* session = SessionController::Instance();
  // A copy is walked because damage can kill creatures and so change the session's list during the
  // loop.
  const std::vector<engine::Ref<Creature>> tracked =
      session != nullptr ? session->trackedCreatures : std::vector<engine::Ref<Creature>>{};
  const UpgradeHost* host = GetOwner();
  const float radius = SplashRadiusSquared(host);
  const bool doubleOnSpawners = host != nullptr && host->HasUpgrade(24);
  for (const engine::Ref<Creature>& ref : tracked) {
    Creature* c = ref.Get();
    if (!IsLiveCreature(c) || !c->IsTargetable() || ref == target) continue;
    // Distances are compared squared, and a creature exactly on the radius is spared.
    if ((c->GetTransform().Position() - position).SqrMagnitude() >= radius) continue;
    // Damage is worked out for each creature, so each gets its own critical draw and flag bonus.
    double amount = static_cast<double>(factor) * BaseDamageFor(*c);
    if (doubleOnSpawners && (c->HasEffect<SpawnOnDeathEffect>() || c->HasEffect<SpawnerEffect>())) amount = 2.0 * amount;
    Creature::ReplayObject(c->splashHitObjects[2].Get());
    amount = ModifyDamage(*c, amount);
    if (amount > kMinimumAmount) c->TakeDamage(sourceTag, amount, engine::Ref<AttackerBase>(this), 1);
  }
  // The repeat passes followUp as true, which stops it from starting another one.
  if (host != nullptr && host->HasUpgrade(25) && !followUp) {
    StartCoroutine(AttackerShotCoroutine(engine::Ref<Attacker>(this), target, position, factor));
  }
}

// The reference lets the wait outlast the attacker without touching a dead object. The position is
// a copy, so the repeat strikes the original spot even if the target has moved, while damage and
// upgrades are read afresh.
engine::Coroutine Attacker::AttackerShotCoroutine(engine::Ref<Attacker> self, engine::Ref<Creature> target,
                                                  engine::Vector3 position, float factor) {
  float waited = 0.0f;
  bool first = true;
  for (;;) {
    // The first pass adds no time, so the frame in which the hit fell does not count towards the
    // wait.
    if (!first) waited += GameClock::ScaledDelta();
    first = false;
    if (waited >= kSplashRepeatSeconds) break;
    co_await engine::NextFrame();
  }
  if (Attacker* a = self.Get()) a->Splash(target, position, factor, true);
}

}  // namespace gamecore
