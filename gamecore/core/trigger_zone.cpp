// TriggerZone: the creature fade by depth inside the zone.
#include "gamecore/core/trigger_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "gamecore/combat/creature.h"

namespace gamecore {

// Awake caches the zone's own collider, and each enter or stay contact then turns the creature's
// distance from the zone's centre into a fade level.
void TriggerZone::Awake() { collider_ = GetComponent<engine::Collider>(); }

void TriggerZone::OnCreatureInside(engine::Collider& other) {
  Creature* creature = other.GetComponent<Creature>();
  // The negated comparison also turns away NaN hit points.
  if (creature == nullptr || !(creature->hitPoints > 0.0)) return;
  const engine::Collider* zone = collider_.Get();
  if (zone == nullptr) return;
  const float d = engine::Vector3::Distance(GetTransform().Position(),
                                            creature->Body().Position());
  const float ez = zone->GetBounds().extents.x;
  const float eo = other.GetBounds().extents.z;
  // With ez 4, eo 1 and d 3.5, g is 1.5 / 3 = 0.5 and the level 0.25.
  float g = (d - 0.5f * ez) / (0.5f * ez + eo);
  // Zero extents at zero distance give 0 / 0, and clamp would let that NaN through.
  g = std::isnan(g) ? 1.0f : std::clamp(g, 0.0f, 1.0f);
  creature->SetRendererLevel(0.5f - 0.5f * g);
}

}  // namespace gamecore
