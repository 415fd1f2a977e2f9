// AttackerBase: the fighting part of an upgrade host, spawned under it by its AttackerMount. It
// keeps the creatures inside its range trigger in order of entry, sorts them each frame by
// progress and then by its target mode, rebuilds its targets (no untargetable creatures, no
// hidden ones unless it may target them), runs its cooldown and disable timers on the game
// clock and, at cooldown <= 0, queues every shot that fell due at its first target in one
// volley; the mount spawns the queued shots as pooled projectiles, whose contacts come back
// through Hit (base damage, the damage modifier, the creature's damage call). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/events/event.h"
#include "engine/math/vector3.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/combat/target_comparers.h"

namespace engine {
class SphereCollider;
class Transform;
}  // namespace engine

namespace gamecore {

class ContactAttacker;
class Creature;
class UpgradeHost;

// Shots queued this frame for one target.
struct PendingShot {
  engine::PrefabRef prefab;
  engine::Ref<Creature> target;
  std::int32_t shots = 0;
};

class AttackerBase : public engine::Component {
 public:
  static constexpr float kDisableSeconds = 5.0f;
  static constexpr float kSoundThrottleSeconds = 0.5f;
  // Amounts at or below the float 1e-7 deal nothing.
  static constexpr double kMinimumAmount = static_cast<double>(1e-7f);
  // The layer the attacker's mask is built from.
  static constexpr const char* kTargetLayerName = "Creatures";

  AttackerBase();

  std::int32_t sourceTag = 0;  // the source id of every damage and effect call
  double baseDamage = 10.0;
  float baseRange = 30.0f;
  float baseRate = 1.0f;
  double damage = 0.0;
  float range = 0.0f;
  float rate = 0.0f;
  std::vector<engine::Ref<Creature>> inRange;  // in order of entry, re-sorted each frame
  std::vector<engine::Ref<Creature>> targets;  // rebuilt each frame
  float interval = 0.0f;                       // 1 / rate
  engine::PrefabRef projectilePrefab;
  engine::Ref<engine::SphereCollider> trigger;
  engine::Ref<engine::GameObject> aimOrigin;
  engine::Ref<engine::GameObject> disabledIndicator;
  int layerMask = 0;
  engine::Ref<engine::GameObject> rangeIndicator;  // set by the mount
  std::shared_ptr<const TargetComparer> progressComparer;
  std::shared_ptr<const TargetComparer> modeComparer;
  float cooldown = 0.0f;
  float lastShotSound = 0.0f;  // engine scaled time
  float lastHitSound = 0.0f;   // engine scaled time
  std::vector<PendingShot> pendingShots;
  float disableTimer = 0.0f;
  std::int32_t targetMode = 0;
  engine::Ref<UpgradeHost> owner;
  engine::Event<> modeChanged;

  // --- overridable steps ---
  virtual void OnAwake() {}
  virtual void SortTargets();
  virtual bool CanTargetHidden() const { return false; }
  virtual void OnShotSpawned(ContactAttacker& /*projectile*/) {}
  virtual void AfterTargetsBuilt() {}
  virtual void TryFire();
  virtual void Fire(const engine::Ref<Creature>& target, std::int32_t shots);
  virtual void Hit(Creature& target, float factor);
  virtual int DamageKind() const = 0;
  virtual double BaseDamageFor(Creature& target) { (void)target; return GetDamage(); }
  virtual double ModifyDamage(Creature& target, double amount);
  virtual void ResetStats();
  virtual engine::Vector3 GetFireOrigin() const = 0;
  virtual double GetDamage() const { return damage; }
  virtual bool IsDisabled() const { return disableTimer > 0.0f; }
  virtual AttackerState GetState() const = 0;
  virtual void SetState(const AttackerState& state) = 0;

  // --- stats ---
  // Damage x f, then GameplayEventHub event 7. (Virtual so that test doubles can watch it.)
  virtual void MultiplyDamage(float factor);
  // Range x f; the trigger's radius and the range indicator's scale follow.
  virtual void MultiplyRange(float factor);
  // Rate x f, interval = 1 / rate.
  void MultiplyRate(float factor);
  void SetOwner(UpgradeHost* host);
  UpgradeHost* GetOwner() const;
  float GetRange() const { return range; }
  float GetRate() const { return rate; }

  // --- targets ---
  // Drops missing, destroyed and dead creatures from the in-range list (order kept).
  void PruneTargets();
  const std::vector<engine::Ref<Creature>>& GetTargets();
  bool IsReady() const { return disableTimer <= 0.0f; }
  // Holds the fire for 5 s (renewed, not added).
  void Disable();
  // 0 to 3 install their comparer (others keep it); the mode is stored and the event raised.
  void SetTargetMode(int mode);
  // The progress comparer and the comparer of the current target mode (keep-order for a mode
  // outside 0 to 3), so that a mode survives a stat reset; the mode and its event stay as they
  // are.
  void ResetComparers();

  // --- shots ---
  void QueueShots(const engine::Ref<Creature>& target, engine::PrefabRef prefab, std::int32_t count);
  void SpawnPendingShots();

  // The position of an optional object, or of this attacker.
  engine::Vector3 AimOriginPosition() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The comparer of mode 0 to 3; false (nothing installed) for any other value.
  bool InstallModeComparer(int mode);
};

// The aim point of a creature (its own position without one).
engine::Vector3 AimPointOf(const Creature& creature);
// Not null, not destroyed and above 0 hit points.
bool IsLiveCreature(const Creature* creature);

}  // namespace gamecore
