// AttackerBase: the fighting part of an upgrade host. Stand-in: the two float settings that a
// board object changes (the time between attacks and its reciprocal, the attack rate), its damage
// and range with the two factor operations the board's network bonus calls, its owning host and
// the pause a growing creature puts on it, and the targeting mode with its change event as plain
// fields; targeting and firing come with the combat code's own work.
#pragma once

#include "engine/events/event.h"

#include "engine/core/component.h"

namespace gamecore {

class UpgradeHost;

class AttackerBase : public engine::Component {
 public:
  float attackInterval = 1.0f;  // seconds between two attacks
  float attackRate = 1.0f;      // attacks per second, 1 / attackInterval
  float damage = 1.0f;
  float range = 1.0f;
  std::int32_t targetingMode = 0;   // a TargetingMode, 0 to 3
  engine::Event<> targetingModeChanged;

  // The damage of one attack.
  virtual double GetDamage() const { return damage; }
  // Current damage x factor.
  virtual void MultiplyDamage(float factor) { damage *= factor; }
  // Current range x factor.
  virtual void MultiplyRange(float factor) { range *= factor; }

  static constexpr float kDisableSeconds = 5.0f;
  engine::Ref<UpgradeHost> owner;  // the host whose attacker this is
  float disabledFor = 0.0f;        // game-clock seconds the attacker holds its fire

  // The owning host, or null.
  UpgradeHost* GetOwner() const { return owner.Get(); }
  // Holds the attacker's fire for 5 s (renewed by every call).
  void Disable() { disabledFor = kDisableSeconds; }
};

}  // namespace gamecore
