// GrowthEffect: the reach test, the nearest host and the visual's scale.
#include "gamecore/combat/growth_effect.h"

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/foundation/collection_extensions.h"

namespace gamecore {

// Lets a creature switch off attackers around it and drives a visual that shows its reach. Attach
// fetches the renderer's material and sets the first scale; after that each Tick walks the host
// registry to disable attackers, then walks it again for the nearest host. The one value serves
// both as the disabling distance and as the source of the visual's size, so AddValue rescales at
// once.
GrowthEffect::GrowthEffect(float v)
    : value(v), colorPropertyId(engine::Material::PropertyToId(combat_names::kGrowthTargetProperty)) {}

void GrowthEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  CollectionExtensions::SetAllActive(owner.growthVisuals, true);
  const engine::Renderer* renderer = owner.growthRenderer.Get();
  growthMaterial = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
  ApplyScale();
}

void GrowthEffect::Tick() {
  const Creature* owner = Owner();
  if (owner == nullptr) return;
  const engine::Vector3 p = owner->Body().Position();
  for (const auto& ref : UpgradeHost::HostRegistry()) {
    const UpgradeHost* host = ref.Get();
    // The exemption covers only the disabling; NearestHostPosition still counts hosts with this
    // upgrade.
    if (host == nullptr || host->HasUpgrade(39)) continue;
    if (engine::Vector3::Distance(p, host->GetTransform().Position()) <= value) {
      if (AttackerBase* attacker = host->GetAttacker()) attacker->Disable();
    }
  }
  if (engine::Material* m = growthMaterial.Get()) {
    const engine::Vector3 target = NearestHostPosition();
    // The colour's r, g and b carry the x, y and z of a world position, not a tint.
    m->SetColor(colorPropertyId, engine::Color(target.x, target.y, target.z, 0.0f));
  }
}

engine::Vector3 GrowthEffect::NearestHostPosition() const {
  const Creature* owner = Owner();
  if (owner == nullptr) return engine::Vector3::Zero();
  const engine::Vector3 p = owner->Body().Position();
  bool found = false;
  float best = 0.0f;
  engine::Vector3 nearest = engine::Vector3::Zero();
  for (const auto& ref : UpgradeHost::HostRegistry()) {
    const UpgradeHost* host = ref.Get();
    if (host == nullptr) continue;
    const engine::Vector3 position = host->GetTransform().Position();
    // Squared distances order the hosts the same way as real ones and save the root. They must not
    // be compared with value, which is a plain distance.
    const float d = (position - p).SqrMagnitude();
    if (!found || d < best) {
      found = true;
      best = d;
      nearest = position;
    }
  }
  return nearest;
}

void GrowthEffect::AddValue(float x) {
  value += x;
  ApplyScale();
}

void GrowthEffect::ApplyScale() {
  const Creature* owner = Owner();
  engine::Renderer* renderer = owner != nullptr ? owner->growthRenderer.Get() : nullptr;
  if (renderer == nullptr) return;
  const float s = owner->Body().LocalScale().x;
  // Dividing by the body's own scale keeps the reach in world units for a renderer parented to the
  // body: value 30 on a body scaled 2 gives a local scale of 15.
  const float scale = value / s;
  renderer->GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace gamecore
