// Attacker: the game's attacker. Seven traits (switched on by unlockables) change its shots and
// priorities; it rolls critical hits, splashes, applies its on-hit effects, works against shields,
// draws the shield breaker's beam and, with growing damage, adds to its bonus at each new round.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/coro/coroutine.h"
#include "gamecore/combat/attacker_base.h"

namespace gamecore {

// The seven trait flags, in field order.
enum class AttackerTrait : int {
  Slowing = 1,
  Corroding = 2,
  PreferCrowds = 3,
  Bouncing = 4,
  ShieldBreaker = 5,
  GrowingDamage = 6,
  PreferFlagged = 7,
};

class Attacker : public AttackerBase {
 public:
  static constexpr float kCrowdRadiusSquared = 225.0f;
  static constexpr float kSplashRepeatSeconds = 1.0f;
  static constexpr std::int32_t kRoundBonus = 2;

  engine::PrefabRef muzzleEffectPrefab;
  engine::PrefabRef corrodingMuzzleEffectPrefab;
  engine::PrefabRef corrodingProjectilePrefab;
  bool slowing = false;
  bool corroding = false;
  bool preferCrowds = false;
  bool bouncing = false;
  bool shieldBreaker = false;
  bool growingDamage = false;
  bool preferFlagged = false;
  std::int32_t bonusDamage = 0;

  // The flag of a trait.
  bool HasTrait(AttackerTrait trait) const;
  // Switches a trait on.
  void SetTrait(AttackerTrait trait);
  bool IsSlowing() const { return slowing; }
  bool IsCorroding() const { return corroding; }
  bool PrefersCrowds() const { return preferCrowds; }
  bool IsBouncing() const { return bouncing; }
  bool IsShieldBreaker() const { return shieldBreaker; }
  bool PrefersFlagged() const { return preferFlagged; }

  // The preferring-flagged trait lets the attacker target hidden creatures.
  bool CanTargetHidden() const override { return preferFlagged; }
  void OnShotSpawned(ContactAttacker& projectile) override;
  void Fire(const engine::Ref<Creature>& target, std::int32_t shots) override;
  void Hit(Creature& target, float factor) override;
  int DamageKind() const override { return 1; }
  double BaseDamageFor(Creature& target) override;
  double ModifyDamage(Creature& target, double amount) override;
  engine::Vector3 GetFireOrigin() const override;
  double GetDamage() const override { return static_cast<double>(bonusDamage) + damage; }
  AttackerState GetState() const override { return {bonusDamage, targetMode}; }
  void SetState(const AttackerState& state) override;

  // Damages the creatures around the position, never the target (see the cpp).
  void Splash(const engine::Ref<Creature>& target, engine::Vector3 position, float factor, bool followUp);
  // The round listener: growing damage adds its bonus.
  void OnRoundStarted();

  // The splash radius squared for the host's upgrades 21 to 23.
  static float SplashRadiusSquared(const UpgradeHost* host);
  // The critical chance in percent for the host's upgrades 5 to 7.
  static int CriticalChance(const UpgradeHost* host);

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Owns(int upgrade) const;
  static engine::Coroutine AttackerShotCoroutine(engine::Ref<Attacker> self, engine::Ref<Creature> target,
                                                 engine::Vector3 position, float factor);
};

}  // namespace gamecore
