// SpawnOnDeathEffect: the keyword on attach and the spawn on death.
#include "gamecore/combat/spawn_on_death_effect.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

// Passes a material keyword to the owner on attach and, when the owner is killed, puts a new
// creature in its place. The new one takes the owner's stats scaled by factor, gets its hit points
// from an enabled hit-point modifier if there is one, and is registered with the session last,
// once its stats are final.
void SpawnOnDeathEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  owner.SetMaterialKeyword(combat_names::kSpawnOnDeathKeyword, false);
}

void SpawnOnDeathEffect::OnOwnerKilled() {
  const Creature* owner = Owner();
  const TileFactory* factory = TileFactory::Instance();
  if (owner == nullptr || factory == nullptr || !factory->deathSpawnCreaturePrefab.IsValid()) return;
  // Written as a negation so that a NaN factor is refused as well.
  if (!(factor > 0.0f)) return;
  const engine::Transform& model = owner->Body();
  engine::GameObject* object = engine::Instantiate(factory->deathSpawnCreaturePrefab, model.Position(), model.Rotation());
  if (object == nullptr) return;
  Creature* spawned = object->GetComponent<Creature>();
  if (spawned == nullptr) {
    engine::Debug::LogError("SpawnOnDeathEffect: the spawn-on-death prefab carries no creature.");
    engine::Runtime::Current().Destroy(object);
    return;
  }
  spawned->CopyStatsFrom(*owner, factor);
  // Without a hit-point modifier the copied hit points stand.
  if (const HitPointModifier* modifier = HitPointModifier::FirstEnabled()) {
    // Replaces the copied hit points, so it must follow the copy: a current value of 20 at factor
    // 0.5 gives 20 x 10 x 0.5 = 100.
    spawned->SetHitPoints(static_cast<double>(modifier->CurrentValue() * 10.0f * factor));
  }
  if (SessionController* session = SessionController::Instance()) session->RegisterCreature(*spawned);
}

}  // namespace gamecore
