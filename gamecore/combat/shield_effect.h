// ShieldEffect: points that take hits before the creature does. A break fades the shield out;
// under an attacker whose host has upgrade 29 it also sets the creatures around it burning.
#pragma once

#include "engine/coro/coroutine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class AttackerBase;
class FillBar;

class ShieldEffect : public CreatureEffect {
 public:
  // Points above this hold the shield up (the float 1e-7).
  static constexpr double kUpThreshold = static_cast<double>(1e-7f);
  static constexpr float kFlashSeconds = 0.4f;

  explicit ShieldEffect(float factor) : factor(factor) {}

  double points = 0.0;
  engine::Ref<FillBar> shieldBar;
  engine::Ref<engine::Material> shieldMaterial;  // owned copy
  engine::CoroutineHandle flashRoutine;
  float flashTimer = 0.0f;
  bool fading = false;
  float factor = 0.0f;

  void Attach(Creature& owner) override;
  void OnOwnerKilled() override { Break(); }
  void OnOwnerDestroyed() override;
  bool IsActive() const override { return points > kUpThreshold; }
  void Expire() override;

  // The damage left after the shield.
  double Absorb(engine::Ref<AttackerBase> attacker, double amount);
  void Recharge(float fraction);
  // Starts the fade unless it runs already.
  void Break();

  // The squared radius of the blast for the host's upgrades 21 to 23.
  static float BlastRadiusSquared(const class UpgradeHost& host);
  static int FadePropertyId();
  static int FlashPropertyId();

 private:
  engine::Renderer* VisualRenderer() const;
  static engine::Coroutine FlashRoutine(engine::Ref<Creature> owner, ShieldEffect* self);
  static engine::Coroutine FadeRoutine(engine::Ref<Creature> owner, ShieldEffect* self);
};

}  // namespace gamecore
