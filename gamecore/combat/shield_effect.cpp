// ShieldEffect: absorbing, breaking (and the burning blast), recharging, flash and fade.
#include "gamecore/combat/shield_effect.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/hud/fill_bar.h"

namespace gamecore {

// Holds a pool of points that takes damage ahead of the creature. Attach fills the pool, Absorb
// drains it and returns whatever it couldn't hold, and Recharge tops it up. Flash and fade are
// coroutines started on the owner; they write to a material that Attach cloned for this shield.
// The flash timer, the flash handle and the fading flag are the state they share with the methods,
// and they keep each effect to one routine at a time.
int ShieldEffect::FadePropertyId() {
  static const int id = engine::Material::PropertyToId(combat_names::kShieldFadeProperty);
  return id;
}

int ShieldEffect::FlashPropertyId() {
  static const int id = engine::Material::PropertyToId(combat_names::kShieldFlashProperty);
  return id;
}

engine::Renderer* ShieldEffect::VisualRenderer() const {
  const Creature* owner = Owner();
  engine::GameObject* visual = owner != nullptr ? owner->shieldVisual.Get() : nullptr;
  return visual != nullptr ? visual->GetComponent<engine::Renderer>() : nullptr;
}

void ShieldEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  const double maximum = owner.maxHitPoints;
  // Capped at the creature's maximum: with 200 hit points, factor 0.5 gives 100 points and factor
  // 1.5 gives 200, not 300.
  points = std::min(static_cast<double>(factor) * maximum, maximum);
  shieldBar = owner.GetShieldBar();
  if (FillBar* bar = shieldBar.Get()) {
    bar->SetMaximum(FillBar::Truncate(maximum));
    bar->SetValue(FillBar::Truncate(points));
  }
  if (engine::GameObject* visual = owner.shieldVisual.Get()) visual->SetActive(true);
  // The clone is made once and kept over a repeated Attach. Without it the fade and flash values
  // would go into the shared material and show on everything that uses it.
  if (shieldMaterial.Get() == nullptr) {
    if (engine::Renderer* renderer = VisualRenderer()) {
      if (const engine::Material* shared = renderer->SharedMaterial()) {
        shieldMaterial = engine::Material::Instantiate(*shared);
        renderer->SetMaterial(shieldMaterial.Get());
      }
    }
  }
  if (engine::Material* m = shieldMaterial.Get()) m->SetFloat(FadePropertyId(), 0.0f);
}

void ShieldEffect::OnOwnerDestroyed() {
  // The clone was instantiated here, so this effect has to destroy it. Resetting the reference
  // lets a later Attach make a new one.
  engine::Material::Destroy(shieldMaterial.Get());
  shieldMaterial.Reset();
}

void ShieldEffect::Expire() {
  points = 0.0;
  if (FillBar* bar = shieldBar.Get()) bar->SetValue(0);
  Break();
}

// These are squared distances, to be compared with SqrMagnitude. The base 225 is a radius of 15;
// the upgrades multiply the square by 1.5, 2 and 2.5, which makes radii of about 18.4, 21.2 and
// 23.7. The highest upgrade is tested first, so it wins when a host has several.
float ShieldEffect::BlastRadiusSquared(const UpgradeHost& host) {
  if (host.HasUpgrade(23)) return 562.5f;
  if (host.HasUpgrade(22)) return 450.0f;
  if (host.HasUpgrade(21)) return 337.5f;
  return 225.0f;
}

double ShieldEffect::Absorb(engine::Ref<AttackerBase> attacker, double amount) {
  if (!IsActive()) return amount;
  Creature* owner = Owner();
  if (amount <= points) {
    points -= amount;
    if (FillBar* bar = shieldBar.Get()) bar->SetValue(FillBar::Truncate(points));
    // Each absorbed hit sets the timer back to full. A flash already running reads the same timer
    // and simply lasts longer, so a new routine starts only when none is running.
    flashTimer = kFlashSeconds;
    if (!flashRoutine.IsRunning() && owner != nullptr) {
      flashRoutine = owner->StartCoroutine(FlashRoutine(engine::Ref<Creature>(owner), this));
    }
    return 0.0;
  }
  // A hit of 50 on 30 points empties the shield and leaves 20 for the caller to deal with.
  const double left = amount - points;
  points = 0.0;
  if (FillBar* bar = shieldBar.Get()) bar->SetValue(0);
  Break();
  const AttackerBase* live = attacker.Get();
  // The attacker may no longer exist when its damage lands; then there is no host and no blast,
  // but the shield still breaks.
  const UpgradeHost* host = live != nullptr ? live->GetOwner() : nullptr;
  if (host != nullptr && host->HasUpgrade(29) && owner != nullptr) {
    Creature::ReplayObject(owner->impactObjects[2].Get());
    const engine::Vector3 centre = owner->Body().Position();
    const float radius = BlastRadiusSquared(*host);
    const SessionController* session = SessionController::Instance();
    // A copy: a burn may kill and so change the list.
    const std::vector<engine::Ref<Creature>> tracked =
        session != nullptr ? session->trackedCreatures : std::vector<engine::Ref<Creature>>{};
    for (const auto& ref : tracked) {
      Creature* creature = ref.Get();
      // The owner isn't excluded: at distance zero it burns too if it is tracked, alive and
      // targetable.
      if (creature == nullptr || !(creature->hitPoints > 0.0) || !creature->IsTargetable()) continue;
      if ((creature->Body().Position() - centre).SqrMagnitude() >= radius) continue;
      if (BurnEffect* burn = creature->GetTimedEffect<BurnEffect>()) burn->Start(0);
    }
  }
  return left;
}

void ShieldEffect::Recharge(float fraction) {
  const Creature* owner = Owner();
  if (owner == nullptr) return;
  // This must be asked before the points go up, while it still tells whether the shield was down.
  // Only then does the visual have to be unfaded and switched on again.
  if (!IsActive()) {
    if (engine::Material* m = shieldMaterial.Get()) m->SetFloat(FadePropertyId(), 0.0f);
    if (engine::GameObject* visual = owner->shieldVisual.Get()) visual->SetActive(true);
  }
  const double maximum = owner->maxHitPoints;
  points = std::min(points + static_cast<double>(fraction) * maximum, maximum);
  if (FillBar* bar = shieldBar.Get()) {
    bar->SetMaximum(FillBar::Truncate(maximum));
    bar->SetValue(FillBar::Truncate(points));
  }
}

void ShieldEffect::Break() {
  // A second break during a fade does nothing. The flag is raised only after the owner is known to
  // exist, since FadeRoutine is what lowers it and can't start without an owner.
  if (fading) return;
  Creature* owner = Owner();
  if (owner == nullptr) return;
  fading = true;
  owner->StartCoroutine(FadeRoutine(engine::Ref<Creature>(owner), this));
}

// The effect lives as long as its owner, and the owner's routines end with it, so the effect is
// there whenever a routine runs.
engine::Coroutine ShieldEffect::FlashRoutine(engine::Ref<Creature> owner, ShieldEffect* self) {
  if (engine::Material* m = self->shieldMaterial.Get()) m->SetFloat(FlashPropertyId(), 1.0f);
  while (self->flashTimer > 0.0f) {
    co_await engine::NextFrame();
    // The owner is checked before self is touched again, because self is a bare pointer that is
    // good only while the owner lives.
    if (owner.Get() == nullptr) co_return;
    self->flashTimer -= GameClock::ScaledDelta();
  }
  if (engine::Material* m = self->shieldMaterial.Get()) m->SetFloat(FlashPropertyId(), 0.0f);
  self->flashRoutine = {};
}

engine::Coroutine ShieldEffect::FadeRoutine(engine::Ref<Creature> owner, ShieldEffect* self) {
  float t = 0.0f;
  while (t < 1.0f) {
    t += GameClock::ScaledDelta();
    if (engine::Material* m = self->shieldMaterial.Get()) m->SetFloat(FadePropertyId(), t);
    // Leaving before the wait lets the last step and the hiding happen in the same frame.
    if (t >= 1.0f) break;
    co_await engine::NextFrame();
    if (owner.Get() == nullptr) co_return;
  }
  // The last step can overshoot, for example 0.99 + 0.03 = 1.02, so the end value is written
  // exactly.
  if (engine::Material* m = self->shieldMaterial.Get()) m->SetFloat(FadePropertyId(), 1.0f);
  if (const Creature* c = owner.Get()) {
    if (engine::GameObject* visual = c->shieldVisual.Get()) visual->SetActive(false);
  }
  self->fading = false;
}

}  // namespace gamecore
