// CorrosionEffect: applying, wearing the armour and the reset at its end.
#include "gamecore/combat/corrosion_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Each call renews the full duration, but the id counts just when no corrosion is running, since
// OnStart is what stores it.
void CorrosionEffect::Apply(int id, AttackerBase& attacker) {
  timeLeft = kDuration;
  const UpgradeHost* host = attacker.GetOwner();
  const auto has = [host](std::int32_t upgrade) { return host != nullptr && host->HasUpgrade(upgrade); };
  double bonus = 0.0;
  double side = 0.5;
  // Tested from the highest upgrade down, so the best one owned sets both values.
  if (has(18)) {
    bonus = 0.03, side = 1.25;
  } else if (has(17)) {
    bonus = 0.02, side = 1.0;
  } else if (has(16)) {
    bonus = 0.01, side = 0.75;
  }
  sideDamage = std::max(sideDamage, side);
  // Applications by an upgraded attacker within one corrosion add up.
  rate = std::max(rate, rate + bonus);
  // The first attacker keeps the credit while it exists, unless one with upgrade 20 takes over.
  // OnUpdate needs that, as it grants side damage by the credited attacker's upgrades.
  if (creditedAttacker.Get() == nullptr || has(20)) creditedAttacker = &attacker;
  if (!running) {
    running = true;
    OnStart(id);
  }
}

void CorrosionEffect::OnStart(int id) {
  sourceId = id;
  if (Creature* owner = Owner()) {
    if (engine::GameObject* visual = owner->corrosionVisual.Get()) visual->SetActive(true);
  }
}

bool CorrosionEffect::OnUpdate() {
  const float dt = GameClock::ScaledDelta();
  if (Creature* owner = Owner()) {
    const ShieldEffect* shield = owner->GetEffect<ShieldEffect>();
    // Based on the maximum, so the wear doesn't slow as the creature weakens: 200 maximum hit
    // points at 0.02 lose 2 armour in half a second. An active shield makes it 0.
    const double wear = shield != nullptr && shield->IsActive() ? 0.0 : owner->maxHitPoints * rate * static_cast<double>(dt);
    owner->TakeDamage(sourceId, wear, creditedAttacker, 7);
    const AttackerBase* credited = creditedAttacker.Get();
    const UpgradeHost* host = credited != nullptr ? credited->GetOwner() : nullptr;
    if (host != nullptr && host->HasUpgrade(20)) {
      // Unlike the wear above, this kind takes hit points and can kill.
      owner->TakeDamage(sourceId, static_cast<double>(dt) * sideDamage, creditedAttacker, 1);
    }
  }
  timeLeft -= dt;
  return timeLeft > 0.0f;
}

void CorrosionEffect::OnEnd() {
  rate = kBaseRate;
  creditedAttacker.Reset();
  if (Creature* owner = Owner()) {
    if (engine::GameObject* visual = owner->corrosionVisual.Get()) visual->SetActive(false);
  }
}

}  // namespace gamecore
