// The upgrade host's building, its attacker and what the attacker fires.
#include "content/combat/host_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/contact_attacker.h"
#include "gamecore/combat/damage_zone.h"
#include "gamecore/combat/projectile_launcher.h"
#include "gamecore/combat/trigger_flag_zone.h"
#include "gamecore/combat/turn_toward_helper.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace content {
namespace {

// Builds the upgrade host's building and registers the attacker that goes on it, with the
// projectiles, the muzzle and bounce effects and the damage zone. RegisterHostPrefabs first sets
// up the collision layers, then registers the prefabs; BuildUpgradeBuilding looks up the attacker
// prefab and links the building's parts to one another. What is fired or spawned is built switched
// off through Pooled, while the attacker and the building are built switched on.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, bool active = true) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  if (!active) child->SetActive(false);
  return child;
}

// A pooled object, built inactive: the pool's caller places it and switches it on.
engine::GameObject* Pooled(const std::string& name, float delay) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = delay;
  root->SetActive(false);
  return root;
}

// Used for the plain and the corroding projectile, which differ in name and material alone. The
// launcher is given the same sphere that acts as the trigger.
engine::GameObject* Projectile(const std::string& name) {
  engine::GameObject* root = Pooled(name, 0.0f);
  root->SetLayer(kProjectileLayer);
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->radius = kProjectileRadius;
  collider->isTrigger = true;
  root->AddComponent<engine::MeshRenderer>()->materials = {name};
  auto* projectile = root->AddComponent<gamecore::ProjectileLauncher>();
  projectile->contactCollider = collider;
  return root;
}

}  // namespace

// The layer names come from the attacker and projectile classes' own constants, so a lookup by
// those names finds the layers used here.
void SetupCombatLayers() {
  engine::Layers::SetLayerName(kCreatureLayer, gamecore::AttackerBase::kTargetLayerName);
  engine::Layers::SetLayerName(kProjectileLayer, gamecore::ContactAttacker::kProjectileLayerName);
  for (int layer = 0; layer < 32; ++layer) {
    // The last argument is true to ignore contact: the creature layer passes false and stays in
    // contact, while the other 31 pass true, the projectiles' own layer among them, so projectiles
    // pass through one another.
    engine::Physics::IgnoreLayerCollision(kProjectileLayer, layer, layer != kCreatureLayer);
  }
}

void RegisterHostPrefabs() {
  SetupCombatLayers();
  engine::PrefabRegistry::Register(kAttackerPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("Attacker");
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    auto* attacker = root->AddComponent<gamecore::Attacker>();
    attacker->trigger = trigger;
    attacker->aimOrigin = Child("AimOrigin", root);
    attacker->disabledIndicator = Child("Disabled", root, false);
    // These four prefabs are registered further down, so the lookups need this builder to run
    // after those registrations and not during its own Register call.
    attacker->projectilePrefab = engine::PrefabRegistry::Find(kProjectilePrefab);
    attacker->corrodingProjectilePrefab = engine::PrefabRegistry::Find(kCorrodingProjectilePrefab);
    attacker->muzzleEffectPrefab = engine::PrefabRegistry::Find(kMuzzleEffectPrefab);
    attacker->corrodingMuzzleEffectPrefab = engine::PrefabRegistry::Find(kCorrodingMuzzleEffectPrefab);
    Child("Turret", root)->AddComponent<engine::MeshRenderer>()->materials = {"AttackerTurret"};
    return root;
  });
  engine::PrefabRegistry::Register(kProjectilePrefab, [] { return Projectile("Projectile"); });
  engine::PrefabRegistry::Register(kCorrodingProjectilePrefab, [] { return Projectile("CorrodingProjectile"); });
  engine::PrefabRegistry::Register(kMuzzleEffectPrefab, [] { return Pooled("Muzzle", kMuzzleEffectSeconds); });
  engine::PrefabRegistry::Register(kCorrodingMuzzleEffectPrefab,
                                   [] { return Pooled("CorrodingMuzzle", kMuzzleEffectSeconds); });
  engine::PrefabRegistry::Register(kBounceEffectPrefab, [] { return Pooled("Bounce", kBounceEffectSeconds); });
  engine::PrefabRegistry::Register(kDamageZonePrefab, [] {
    engine::GameObject* root = Pooled("DamageZone", 0.0f);
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kZoneRadius;
    root->AddComponent<gamecore::DamageZone>();
    return root;
  });
}

// Order matters in two places: the hover target must exist before the mount borrows its highlight,
// and the mount's pivot must be set before the fire origin is hung from it. The host's fields are
// filled in as the parts are made.
engine::GameObject* BuildUpgradeBuilding() {
  engine::GameObject* root = engine::GameObject::Create("Kind0Decoration");
  auto* host = root->AddComponent<gamecore::UpgradeHost>();
  engine::GameObject* display = Child("Display", root);
  display->AddComponent<engine::Renderer>()->materials = {"BuildingDisplay"};
  display->AddComponent<gamecore::RendererMaterialSwapper>();
  host->display = display;

  engine::GameObject* model = Child("Model", root);
  model->AddComponent<engine::MeshRenderer>()->materials = {"BuildingModel"};
  auto* zoneTrigger = model->AddComponent<engine::SphereCollider>();
  zoneTrigger->isTrigger = true;
  auto* zone = model->AddComponent<gamecore::TriggerFlagZone>();
  zone->visual = Child("RevealZone", model, false);
  host->model = model;

  engine::GameObject* hover = Child("Hover", root);
  hover->AddComponent<engine::Collider>();
  auto* target = hover->AddComponent<gamecore::HoverTarget>();
  target->highlight = hover->AddComponent<gamecore::RendererMaterialSwapper>();
  host->hoverTarget = target;

  auto* mount = root->AddComponent<gamecore::AttackerMount>();
  mount->holder = Child("Holder", root);
  mount->pivot = Child("Pivot", root);
  mount->rangeIndicator = Child("Range", root, false);
  // The mount and the hover target share one material swapper, so both act on the same highlight.
  mount->highlight = target->highlight;
  // RegisterHostPrefabs has to run before this lookup.
  mount->attackerPrefab = engine::PrefabRegistry::Find(kAttackerPrefab);
  host->mount = mount;
  // Hung from the pivot, so it turns with it.
  host->fireOrigin = Child("FireOrigin", mount->pivot.Get());
  host->freePointIndicator = Child("FreePoint", root, false);
  host->availableIndicator = Child("Available", root, false);
  auto* beam = Child("Beam", root)->AddComponent<engine::LineRenderer>();
  // Just the line renderer is disabled; its object stays on, so enabling the component is enough
  // to show the beam.
  beam->SetEnabled(false);
  host->beam = beam;

  // The helper gets a pointer to the host, so it is added once the host's own fields are set.
  root->AddComponent<gamecore::TurnTowardHelper>()->host = host;
  return root;
}

}  // namespace content
