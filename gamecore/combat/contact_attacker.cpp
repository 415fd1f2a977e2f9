// ContactAttacker and ProjectileLauncher: flight, contact, retargeting, bounces.
#include "gamecore/combat/contact_attacker.h"

#include <cmath>

#include "engine/coro/waits.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/corrosion_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/damage_zone.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/projectile_launcher.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"

namespace gamecore {

namespace {

// A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so callers can
// get a direction without length and must cope with it.
engine::Vector3 Normalized(engine::Vector3 d) {
  const float length = d.Magnitude();
  return length > 1e-5f ? d / length : engine::Vector3::Zero();
}

// The hit loops ask this before every shot, because the previous one may have killed, disabled or
// destroyed the creature.
bool Usable(const Creature* c) { return c != nullptr && engine::IsAlive(c) && c->Enabled() && c->hitPoints > 0.0; }

}  // namespace

// MoveTo shifts and turns this transform, while the bounce code in HitTarget measures from the
// projectile's own one; the two differ when a separate body is set.
engine::Transform& ContactAttacker::Body() const {
  if (engine::GameObject* b = body.Get()) return b->GetTransform();
  return GetTransform();
}

// Call it after target, attacker and shots are set. It switches back on the collider and component
// that a lingering Finish switched off. Without a target, lastAimPoint keeps its old value, so a
// caller launching without one must set that point afterwards. Clearing the contact lets the first
// touch count as new.
void ContactAttacker::Launch() {
  if (engine::Collider* c = contactCollider.Get()) c->SetEnabled(true);
  SetEnabled(true);
  if (const Creature* t = target.Get()) lastAimPoint = AimPointOf(*t);
  contact.Reset();
}

// Target, attacker and shots stay as they were, so whoever takes the projectile from the pool next
// has to set them.
void ContactAttacker::ResetState() {
  callback = nullptr;
  contact.Reset();
  OnReset();
}

// An attacker that is gone ends the flight on the next frame, whatever the target does.
void ContactAttacker::Update() {
  if (!attacker.IsAlive()) {
    Finish();
    return;
  }
  const Creature* t = target.Get();
  // A killed creature still exists while it fades out, so the hit points are tested too; a corpse
  // counts as a lost target.
  if (t != nullptr && t->hitPoints > 0.0) {
    MoveTowardTarget();
  } else {
    OnTargetLost();
  }
}

void ContactAttacker::MoveTowardTarget() {
  if (const Creature* t = target.Get()) MoveTo(AimPointOf(*t));
}

void ContactAttacker::MoveTo(engine::Vector3 point) {
  // Stored before the early return below, so that a later search for a new target starts from
  // where this one was last seen.
  lastAimPoint = point;
  engine::Transform& b = Body();
  const engine::Vector3 d = point - b.Position();
  // Within about 0.03 units nothing moves, which keeps a near-zero direction out of LookRotation.
  // Arriving doesn't end the flight; the trigger contact does.
  if (d.SqrMagnitude() < 0.001f) return;
  const engine::Vector3 n = Normalized(d);
  // The step is capped at the distance left, so the projectile can't overshoot. At speed 60 and a
  // delta of 0.02 s it moves 1.2 units, but with 0.5 units left it moves 0.5.
  const float step = std::fmin(d.Magnitude(), speed * GameClock::ScaledDelta());
  b.SetPosition(b.Position() + n * step);
  b.SetRotation(engine::Quaternion::LookRotation(n));
}

// Returns true with a new target set; otherwise the projectile is already finished when this
// returns false.
bool ContactAttacker::TryRetarget() {
  if (FindNewTarget()) return true;
  Finish();
  return false;
}

bool ContactAttacker::FindNewTarget() {
  const engine::Vector3 at = Body().Position();
  const AttackerBase* a = attacker.Get();
  // The direction flown so far, from the attacker's aim origin to here. Without an attacker it is
  // the direction to the last aim point itself.
  const engine::Vector3 dir = a != nullptr ? Normalized(at - a->AimOriginPosition()) : Normalized(lastAimPoint - at);
  const float angle = engine::Vector3::Angle(lastAimPoint - at, dir);
  const SessionController* session = SessionController::Instance();
  if (session == nullptr) return false;
  // Creatures are tried in the session's order, not by distance, and the first one that passes the
  // filters settles the search.
  for (const engine::Ref<Creature>& ref : session->trackedCreatures) {
    const Creature* c = ref.Get();
    if (!IsLiveCreature(c) || !c->IsTargetable()) continue;
    const FlagEffect* flag = c->GetEffect<FlagEffect>();
    if (flag != nullptr && flag->IsActive()) continue;
    // Measured from the lost target's aim point, not from the projectile.
    if ((AimPointOf(*c) - lastAimPoint).Magnitude() >= kRetargetDistance) continue;
    // The angle depends on the flight alone, not on the candidate, so once it is too wide no later
    // creature could pass either and the search stops.
    if (angle <= kRetargetDegrees) {
      target = ref;
      return true;
    }
    return false;
  }
  return false;
}

void ContactAttacker::OnTriggerEnter(engine::Collider& other) {
  // A lingering projectile is disabled and must not hit anything more.
  if (!Enabled()) return;
  // The collider may sit on a child of the creature, hence the search through the parents. A
  // collider without a creature passes on an empty reference, for which the base hit drops the
  // shots and finishes.
  OnContact(engine::Ref<Creature>(other.GetGameObject().GetComponentInParent<Creature>(true)));
}

// Touching the same living creature twice in a row ends the projectile instead of hitting it
// again. The liveness test keeps two empty references, which compare equal, from counting as such
// a repeat.
void ContactAttacker::OnContact(const engine::Ref<Creature>& creature) {
  if (creature == contact) {
    if (contact.IsAlive()) {
      Finish();
      return;
    }
  }
  // Set before the hit, so that the creature just hit is already the one a further touch is
  // compared with.
  contact = creature;
  HitTarget(creature);
}

// Spends the shots one by one until none is left or the creature can't be hit. With 5 shots and a
// creature that dies from the third, 2 remain: while the corpse still exists the projectile flies
// on, and Update looks for a new target. The factor reaches the attacker's hit but not the
// callback.
void ContactAttacker::DeliverShots(const engine::Ref<Creature>& creature, float factor) {
  while (shots > 0) {
    Creature* c = creature.Get();
    if (!Usable(c)) break;
    if (AttackerBase* a = attacker.Get()) {
      a->Hit(*c, factor);
    } else if (callback) {
      callback(*c);
    }
    shots -= 1;
  }
  // Once the creature's object is gone the remaining shots are dropped, which makes the next line
  // finish the projectile.
  if (!creature.IsAlive()) shots = 0;
  if (shots < 1) Finish();
}

void ContactAttacker::HitTarget(const engine::Ref<Creature>& creature) { DeliverShots(creature, 1.0f); }

void ContactAttacker::Finish() {
  // While it lingers the object stays visible, but with collider and component off it neither
  // moves nor hits.
  if (linger > 1e-5f) {
    if (engine::Collider* c = contactCollider.Get()) c->SetEnabled(false);
    SetEnabled(false);
    if (GameManager* manager = GameManager::Instance()) {
      // The wait runs on the manager, so it doesn't depend on this disabled component. Without a
      // manager the object is switched off at once, below.
      manager->StartCoroutine(LingerRoutine(engine::Ref<engine::GameObject>(&GetGameObject()), linger));
      return;
    }
  }
  GetGameObject().SetActive(false);
}

engine::Coroutine ContactAttacker::LingerRoutine(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // The object may have been destroyed during the wait.
  if (engine::GameObject* o = object.Get()) o->SetActive(false);
}

// --- ProjectileLauncher ---

std::array<engine::RaycastHit, ProjectileLauncher::kCastHits>& ProjectileLauncher::CastBuffer() {
  // One buffer for all launchers, which spares an allocation per cast. Its contents hold only
  // until the next cast, so read them before doing anything that might cast again.
  static std::array<engine::RaycastHit, kCastHits> buffer;
  return buffer;
}

// The number of creatures one projectile may touch, the first included: 2 means one bounce.
// Upgrades are tested from the highest down, so the best one owned decides.
std::int32_t ProjectileLauncher::MaxContacts() const {
  if (!bounce) return 1;
  const AttackerBase* a = attacker.Get();
  const UpgradeHost* host = a != nullptr ? a->GetOwner() : nullptr;
  if (host == nullptr) return 2;
  if (host->HasUpgrade(4)) return 5;
  if (host->HasUpgrade(3)) return 4;
  if (host->HasUpgrade(2)) return 3;
  return 2;
}

void ProjectileLauncher::HitTarget(const engine::Ref<Creature>& creature) {
  // Counted before anything else, because both the damage factor and the bounce limit below use
  // the number including this contact.
  contacts += 1;
  AttackerBase* a = attacker.Get();
  const UpgradeHost* host = a != nullptr ? a->GetOwner() : nullptr;
  // With upgrade 8 each further contact hits harder by half the base: 1.0 on the first, 1.5 on the
  // second, 2.0 on the third.
  const float f = host != nullptr && host->HasUpgrade(8) ? static_cast<float>(contacts - 1) * 0.5f + 1.0f : 1.0f;
  if (host != nullptr && host->HasUpgrade(19)) {
    const AssetRegistry* assets = AssetRegistry::Instance();
    engine::GameObject* zone = assets != nullptr ? PrefabPool::Spawn(assets->damageZonePrefab) : nullptr;
    DamageZone* z = zone != nullptr ? zone->GetComponent<DamageZone>() : nullptr;
    if (z != nullptr && creature.IsAlive()) {
      zone->GetTransform().SetPosition(creature->GetTransform().Position());
      zone->GetTransform().SetRotation(engine::Quaternion::Identity());
      // Set up before it is switched on, so the zone has its attacker and stacks from its first
      // frame. It takes the shot count as it stands before this hit spends any.
      z->Setup(0, a, shots);
      zone->SetActive(true);
    }
  }
  // Without a bounce, on the last permitted contact or on a creature that can't be hit, the
  // ordinary shot loop runs and uses up the projectile's own shots.
  if (!(bounce && Usable(creature.Get()) && contacts != MaxContacts())) {
    DeliverShots(creature, f);
    return;
  }
  // Bounce: the shots are dealt with a local count; the projectile keeps its own.
  std::int32_t left = shots;
  while (left > 0) {
    Creature* c = creature.Get();
    if (!Usable(c)) break;
    if (AttackerBase* live = attacker.Get()) {
      live->Hit(*c, f);
    } else if (callback) {
      callback(*c);
    }
    left -= 1;
  }
  Creature* x = creature.Get();
  if (x != nullptr && x->hitPoints > 0.0 && host != nullptr && host->HasUpgrade(1)) {
    // A burn already running is left alone, so its time isn't renewed by a bounce.
    if (BurnEffect* burn = x->GetTimedEffect<BurnEffect>(); burn != nullptr && !burn->IsRunning()) burn->Start(0);
  }
  // Looked up again, because the hits above may have led to the attacker's end.
  AttackerBase* live = attacker.Get();
  if (left > 0 && live != nullptr) {
    // The target died with shots left: they fly on in a fresh projectile.
    if (engine::GameObject* fresh = PrefabPool::Spawn(live->projectilePrefab)) {
      fresh->GetTransform().SetPosition(GetTransform().Position());
      fresh->GetTransform().SetRotation(GetTransform().Rotation());
      if (auto* p = fresh->GetComponent<ProjectileLauncher>()) {
        // A pooled copy can still hold the target of its former flight, and Launch would then aim
        // at it.
        p->target.Reset();
        p->attacker = live;
        p->shots = left;
        fresh->SetActive(true);
        p->Launch();
        p->bounce = bounce;
        // The contacts so far go along, so the fresh projectile continues the same bounce budget
        // instead of starting a new one.
        p->contacts = contacts;
        // It has no target, and a pooled copy's last aim point is stale: it looks on from the
        // creature that died.
        p->lastAimPoint = x != nullptr ? AimPointOf(*x) : lastAimPoint;
      }
    }
  }
  engine::Vector3 along = GetTransform().Position() - (live != nullptr ? live->AimOriginPosition() : lastAimPoint);
  // Height is dropped so that the search for the next creature sweeps level, onward from the
  // attacker.
  along.y = 0.0f;
  along = Normalized(along);
  auto& hits = CastBuffer();
  const int layer = engine::Layers::NameToLayer(AttackerBase::kTargetLayerName);
  // An unknown layer name gives a negative index, which can't be shifted; the cast then takes in
  // all layers.
  const int mask = layer >= 0 ? (1 << layer) : engine::kAllLayers;
  const int n = engine::Physics::BoxCastNonAlloc(GetTransform().Position(), {1.0f, 1.0f, 1.0f}, along, hits, kCastDistance, mask);
  Creature* next = nullptr;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = hits[static_cast<std::size_t>(i)].collider.Get();
    Creature* candidate = c != nullptr ? c->GetGameObject().GetComponentInParent<Creature>(true) : nullptr;
    // The creature just hit is likely to lie in the box's path and must be passed over. The first
    // usable hit in buffer order is taken, not necessarily the nearest.
    if (Usable(candidate) && candidate != x) {
      next = candidate;
      break;
    }
  }
  if (next == nullptr) {
    // With nobody to bounce to, the object goes off directly, without the linger that Finish would
    // give it.
    GetGameObject().SetActive(false);
    return;
  }
  // From here Update steers to the new creature. The last contact stays the old one, so touching
  // that again would end the projectile.
  target = next;
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (engine::GameObject* effect = assets != nullptr ? PrefabPool::Spawn(assets->bounceEffectPrefab) : nullptr) {
    const engine::Vector3 from = x != nullptr ? AimPointOf(*x) : lastAimPoint;
    const engine::Vector3 e = Normalized(AimPointOf(*next) - from);
    float radius = 0.0f;
    if (x != nullptr) {
      if (const auto* sphere = x->GetGameObject().GetComponent<engine::SphereCollider>()) radius = sphere->radius;
    }
    effect->GetTransform().SetRotation(engine::Quaternion::LookRotation(e));
    // Moves the effect from the aim point out past the creature's surface, towards the next one. A
    // radius of 0.5 and an effect scale of 2 give 1.5 units; without a sphere collider it stays at
    // the aim point.
    effect->GetTransform().SetPosition(from + e * (radius * effect->GetTransform().LocalScale().x * 1.5f));
    effect->SetActive(true);
  }
}

// --- DamageZone ---

void DamageZone::Setup(std::int32_t tag, AttackerBase* owner, std::int32_t stackCount) {
  sourceTag = tag;
  attacker = owner;
  stacks = stackCount;
}

// Each activation starts a new lifetime, as a pooled zone is used many times.
void DamageZone::OnEnable() { StartCoroutine(LifetimeRoutine(engine::Ref<DamageZone>(this))); }

engine::Coroutine DamageZone::LifetimeRoutine(engine::Ref<DamageZone> self) {
  float waited = 0.0f;
  bool first = true;
  for (;;) {
    // The first pass adds nothing, because that frame's delta covers time before the zone
    // appeared. The count follows the game clock, so it stands still while that does.
    if (!first) waited += GameClock::ScaledDelta();
    first = false;
    if (waited >= kLifetimeSeconds) break;
    co_await engine::NextFrame();
  }
  if (DamageZone* z = self.Get()) z->GetGameObject().SetActive(false);
}

void DamageZone::OnTriggerEnter(engine::Collider& other) {
  Creature* c = other.GetGameObject().GetComponentInParent<Creature>(true);
  // A timer of 0 makes the first corrosion due on the zone's next update rather than a full tick
  // later.
  if (IsLiveCreature(c)) entries.push_back({engine::Ref<Creature>(c), 0.0f});
}

void DamageZone::OnTriggerExit(engine::Collider& other) {
  const Creature* c = other.GetGameObject().GetComponentInParent<Creature>(true);
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->creature.Get() == c) {
      entries.erase(it);
      // One exit removes one entry, matching the one that an enter adds. Leaving the loop here is
      // also required, since the erase invalidates the iterator.
      break;
    }
  }
}

void DamageZone::Update() {
  for (std::size_t i = 0; i < entries.size();) {
    Creature* c = entries[i].creature.Get();
    if (!IsLiveCreature(c)) {
      // The index isn't advanced after an erase, because the next entry has moved into this place.
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    entries[i].timer -= GameClock::ScaledDelta();
    if (entries[i].timer <= 0.0f) {
      // Adding the tick rather than assigning it carries the overshoot over: a timer at -0.02
      // comes due 0.02 s sooner next time, so the average rate doesn't depend on the frame rate.
      entries[i].timer += kTickSeconds;
      AttackerBase* a = attacker.Get();
      auto* corrosion = c->GetTimedEffect<CorrosionEffect>();
      // Each stack is a separate application, so an upgraded attacker's bonus is added once per
      // stack. The timer runs on even when the attacker is gone.
      for (std::int32_t k = 0; k < stacks && a != nullptr && corrosion != nullptr; ++k) corrosion->Apply(sourceTag, *a);
    }
    ++i;
  }
}

}  // namespace gamecore
