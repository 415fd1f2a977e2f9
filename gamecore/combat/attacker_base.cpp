// AttackerBase: targets, timers, the volley, queued shots and the hit steps.
#include "gamecore/combat/attacker_base.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/contact_attacker.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/intro_sort.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/prefab_pool.h"

namespace gamecore {

// Tracks creatures inside a trigger and turns elapsed time into shots at them. Trigger events
// maintain inRange, and each Update filters it into targets in the same order, so a sort of
// inRange shows in targets from the next Update. TryFire converts the cooldown into a number of
// shots and queues them by target through Fire. SpawnPendingShots is a separate step that makes
// one projectile for each queue entry. Hit applies the damage through virtual steps that derived
// attackers replace.
engine::Vector3 AimPointOf(const Creature& creature) {
  if (const engine::GameObject* aim = creature.aimPoint.Get()) return aim->GetTransform().Position();
  return creature.GetTransform().Position();
}

bool IsLiveCreature(const Creature* creature) {
  return creature != nullptr && engine::IsAlive(creature) && creature->hitPoints > 0.0;
}

namespace {

// The collider may sit on a child object, so the creature is looked for up the parents; a dead one
// counts as none.
Creature* CreatureOf(engine::Collider& collider) {
  Creature* creature = collider.GetGameObject().GetComponentInParent<Creature>(true);
  return IsLiveCreature(creature) ? creature : nullptr;
}

bool Hidden(const Creature& creature) {
  const FlagEffect* flag = creature.GetEffect<FlagEffect>();
  return flag != nullptr && flag->IsActive();
}

}  // namespace

// Both comparers must exist from the start, because SortTargets calls them without a null check.
AttackerBase::AttackerBase() { ResetComparers(); }

void AttackerBase::Awake() {
  const int layer = engine::Layers::NameToLayer(kTargetLayerName);
  // A missing layer gives an empty mask; shifting by a negative number would be undefined.
  layerMask = layer >= 0 ? (1 << layer) : 0;
  OnAwake();
}

void AttackerBase::OnTriggerEnter(engine::Collider& other) {
  // There is no check for duplicates: a creature with two colliders has two entries, and each exit
  // removes one.
  if (Creature* creature = CreatureOf(other)) inRange.emplace_back(creature);
}

void AttackerBase::OnTriggerExit(engine::Collider& other) {
  // A dead creature is not found by the lookup below, so its entries are removed here.
  PruneTargets();
  Creature* creature = CreatureOf(other);
  if (creature == nullptr) return;
  for (auto it = inRange.begin(); it != inRange.end(); ++it) {
    if (it->Get() == creature) {
      inRange.erase(it);
      break;
    }
  }
}

// Cleans inRange only; targets keeps its entries until the next Update, so its readers must allow
// for creatures that have died since.
void AttackerBase::PruneTargets() {
  std::erase_if(inRange, [](const engine::Ref<Creature>& c) { return !IsLiveCreature(c.Get()); });
}

const std::vector<engine::Ref<Creature>>& AttackerBase::GetTargets() {
  PruneTargets();
  return targets;
}

void AttackerBase::SortTargets() {
  PruneTargets();
  // Held while sorting: a comparer never changes the attacker, but keep it alive regardless.
  const std::shared_ptr<const TargetComparer> progress = progressComparer;
  const std::shared_ptr<const TargetComparer> mode = modeComparer;
  using R = engine::Ref<Creature>;
  IntroSort::Sort(inRange, [&progress](const R& a, const R& b) { return progress->Compare(a, b); });
  // The mode sort runs last, so its order takes precedence over the progress order.
  IntroSort::Sort(inRange, [&mode](const R& a, const R& b) { return mode->Compare(a, b); });
}

void AttackerBase::Update() {
  targets.clear();
  for (const engine::Ref<Creature>& ref : inRange) {
    const Creature* creature = ref.Get();
    if (creature == nullptr || !creature->IsTargetable()) continue;
    if (Hidden(*creature) && !CanTargetHidden()) continue;
    targets.push_back(ref);
  }
  AfterTargetsBuilt();
  const float dt = GameClock::ScaledDelta();
  // The cooldown may end below zero; TryFire uses that overshoot to count shots that fell due
  // within the frame.
  if (cooldown > 0.0f) cooldown -= dt;
  if (disableTimer > 0.0f) {
    disableTimer -= dt;
    if (disableTimer <= 0.0f) {
      if (engine::GameObject* indicator = disabledIndicator.Get()) indicator->SetActive(IsDisabled());
    }
  }
  if (cooldown <= 0.0f) TryFire();
}

void AttackerBase::TryFire() {
  PruneTargets();
  if (!targets.empty() && disableTimer <= 0.0f) {
    // One shot is due, plus one for each whole interval of overshoot. With cooldown -0.25 and
    // interval 0.1 that is 2 + 1 = 3 shots, and the cooldown becomes about 0.05, so no time is
    // lost at low frame rates.
    const auto shots = static_cast<std::int32_t>(std::trunc(std::fabs(cooldown) / interval)) + 1;
    Fire(targets.front(), shots);
    cooldown = cooldown + static_cast<float>(shots) * interval;
  } else {
    // Gives back the frame's time, so waiting without a target or while disabled does not build up
    // a burst of shots.
    cooldown = cooldown + GameClock::ScaledDelta();
  }
}

void AttackerBase::Fire(const engine::Ref<Creature>& target, std::int32_t shots) {
  QueueShots(target, projectilePrefab, shots);
}

// Shots at one target merge into a single entry, which keeps its first prefab and its place in the
// queue.
void AttackerBase::QueueShots(const engine::Ref<Creature>& target, engine::PrefabRef prefab, std::int32_t count) {
  for (PendingShot& pending : pendingShots) {
    if (pending.target == target) {
      pending.shots += count;
      return;
    }
  }
  pendingShots.push_back({prefab, target, count});
}

void AttackerBase::SpawnPendingShots() {
  // The queue is taken over first, so shots queued while these spawn wait for the next call and do
  // not disturb the loop.
  const std::vector<PendingShot> queued = std::move(pendingShots);
  pendingShots.clear();
  const engine::Ref<AttackerBase> self(this);
  for (const PendingShot& pending : queued) {
    if (pending.shots == 0) continue;
    // Launching a projectile may end this attacker; the remaining entries are then dropped.
    if (!self.IsAlive()) return;
    engine::GameObject* instance = PrefabPool::Spawn(pending.prefab);
    ContactAttacker* projectile = instance != nullptr ? instance->GetComponent<ContactAttacker>() : nullptr;
    if (projectile == nullptr) continue;
    projectile->target = pending.target;
    projectile->attacker = this;
    // One projectile carries the whole count, so three merged shots spawn a single object.
    projectile->shots = pending.shots;
    engine::Transform& transform = instance->GetTransform();
    transform.SetPosition(GetFireOrigin());
    if (const Creature* target = pending.target.Get()) {
      engine::Vector3 d = AimPointOf(*target) - AimOriginPosition();
      const float length = d.Magnitude();
      d = length > 1e-5f ? d / length : engine::Vector3::Zero();
      transform.SetRotation(engine::Quaternion::LookRotation(d));
    }
    // Target, position and rotation are set before activation and launch, so both see a complete
    // projectile.
    instance->SetActive(true);
    projectile->Launch();
    OnShotSpawned(*projectile);
  }
}

// The factor is applied before shields and other reductions, and a result not above kMinimumAmount
// causes no damage call at all.
void AttackerBase::Hit(Creature& target, float factor) {
  double amount = BaseDamageFor(target) * static_cast<double>(factor);
  amount = ModifyDamage(target, amount);
  if (amount > kMinimumAmount) target.TakeDamage(sourceTag, amount, engine::Ref<AttackerBase>(this), DamageKind());
}

double AttackerBase::ModifyDamage(Creature& target, double amount) { return target.AbsorbByShield(amount, DamageKind()); }

void AttackerBase::ResetStats() {
  damage = baseDamage;
  rate = baseRate;
  range = baseRange;
  interval = 1.0f / rate;
  // The cooldown starts at a full interval, so at rate 2 the first shot comes after 0.5 seconds.
  // The base rate must not be zero.
  cooldown = 1.0f / rate;
  ResetComparers();
}

void AttackerBase::MultiplyDamage(float factor) {
  damage = damage * static_cast<double>(factor);
  // Raised after the change, so listeners read the new damage.
  GameplayEventHub::AttackerDamageChanged().Raise();
}

// The trigger and the indicator must follow the range; the indicator's scale is a diameter, so
// range 5 gives 10.
void AttackerBase::MultiplyRange(float factor) {
  range = range * factor;
  if (engine::SphereCollider* sphere = trigger.Get()) sphere->radius = range;
  if (engine::GameObject* indicator = rangeIndicator.Get()) {
    indicator->GetTransform().SetLocalScale({2.0f * range, 2.0f * range, 2.0f * range});
  }
}

// The running cooldown is left alone; the new interval counts from the next volley. Rate 2 times
// 1.25 gives 2.5, an interval of 0.4. The factor must not be zero.
void AttackerBase::MultiplyRate(float factor) {
  rate = rate * factor;
  interval = 1.0f / rate;
}

void AttackerBase::SetOwner(UpgradeHost* host) { owner = host; }
UpgradeHost* AttackerBase::GetOwner() const { return owner.Get(); }

// A second call restarts the time and does not add to it.
void AttackerBase::Disable() {
  disableTimer = kDisableSeconds;
  if (engine::GameObject* indicator = disabledIndicator.Get()) indicator->SetActive(IsDisabled());
}

void AttackerBase::SetTargetMode(int mode) {
  InstallModeComparer(mode);
  targetMode = mode;
  modeChanged.Raise();
}

// Returns false for an unknown mode and leaves the current comparer in place; ResetComparers then
// falls back to keeping the order.
bool AttackerBase::InstallModeComparer(int mode) {
  switch (mode) {
    case 0:
      modeComparer = std::make_shared<TargetKeepOrderComparer>();
      return true;
    case 1: {
      UpgradeHost* host = GetGameObject().GetComponentInParent<UpgradeHost>(true);
      // The cast gives null when this is not an Attacker, so the comparer then gets an empty
      // reference.
      modeComparer = std::make_shared<TargetPriorityComparer>(engine::Ref<UpgradeHost>(host),
                                                              engine::Ref<Attacker>(dynamic_cast<Attacker*>(this)));
      return true;
    }
    case 2:
      modeComparer = std::make_shared<TargetValueAscendingComparer>();
      return true;
    case 3:
      modeComparer = std::make_shared<TargetValueDescendingComparer>();
      return true;
    default:
      return false;
  }
}

void AttackerBase::ResetComparers() {
  progressComparer = std::make_shared<TargetVirtualValueComparer>();
  // The constructor runs before the component has an object: mode 0 needs none.
  if (targetMode == 0 || !InstallModeComparer(targetMode)) modeComparer = std::make_shared<TargetKeepOrderComparer>();
}

// Used only for the shot's direction; its starting position comes from GetFireOrigin, which may be
// elsewhere.
engine::Vector3 AttackerBase::AimOriginPosition() const {
  if (const engine::GameObject* origin = aimOrigin.Get()) return origin->GetTransform().Position();
  return GetTransform().Position();
}

}  // namespace gamecore
