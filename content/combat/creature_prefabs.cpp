// The creature prefabs, the creature health bar and the death effect.
#include "content/combat/creature_prefabs.h"

#include <string>

#include "content/board/tile_factory_prefabs.h"
#include "content/combat/host_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/hunted_creature.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/hud/fill_bar.h"
#include "gamecore/hud/health_bar_widget.h"
#include "gamecore/presentation/health_bar_billboard.h"
#include "gamecore/presentation/smooth_look_at.h"

namespace content {
namespace {

// Builds the creature prefabs, their health bar and the death effect, and registers a builder for
// each. One template makes the four creature prefabs, so the plain creatures and the hunted one
// get the same object tree and the same starting values. The tree has a root with the collider and
// the creature component, a body that carries the mesh and many effect objects, and some parts
// directly under the root. The effect objects start switched off and are handed to the creature's
// fields, from where they can be switched on.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, bool active = true) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  if (!active) child->SetActive(false);
  return child;
}

engine::MeshRenderer* MeshWith(engine::GameObject* object, engine::Material* material) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterials({engine::Ref<engine::Material>(material)});
  return renderer;
}

// C is the creature component to add, Creature or HuntedCreature here; it must have the fields set
// below. The name prefixes the materials, so FeatureCreature gets FeatureCreatureSkin,
// FeatureCreatureShield, FeatureCreatureGrowth and FeatureCreatureHidden.
template <class C>
engine::GameObject* BuildCreature(const std::string& name) {
  using gamecore::combat_names::kCreatureFadeProperty;
  engine::GameObject* root = engine::GameObject::Create(name);
  // The collider is the pointer target and what trigger zones measure.
  root->AddComponent<engine::SphereCollider>()->radius = 2.0f;
  // SetupCombatLayers lets projectiles collide with this layer alone, so a creature on another
  // layer would not be hit by them.
  root->SetLayer(kCreatureLayer);
  root->AddComponent<gamecore::SmoothLookAt>();
  auto* creature = root->AddComponent<C>();
  creature->hitPoints = 10.0;
  creature->maxHitPoints = 10.0;

  engine::GameObject* body = Child("Body", root);
  engine::Material* skin = engine::Material::Create(name + "Skin", "Creatures/Body");
  skin->SetFloat(kCreatureFadeProperty, kCreatureBodyFade);
  skin->DeclareKeyword(gamecore::combat_names::kSpawnOnDeathKeyword);
  skin->SetKeyword(gamecore::combat_names::kSpawnOnDeathKeyword, true);
  MeshWith(body, skin);
  creature->body = body;
  // A child of the body, so it moves with the body and not just with the root.
  creature->aimPoint = Child("AimPoint", body);
  creature->hitDisplay = Child("HitDisplay", body, false);

  engine::GameObject* shield = Child("ShieldVisual", body, false);
  MeshWith(shield, engine::Material::Create(name + "Shield", "Creatures/Shield"));
  creature->shieldVisual = shield;
  // Sits under the root, so switching the body off does not hide it, unlike the shield above.
  engine::GameObject* growth = Child("GrowthVisual", root, false);
  creature->growthRenderer = MeshWith(growth, engine::Material::Create(name + "Growth", "Creatures/Growth"));
  creature->growthVisuals = {growth};
  creature->growEffectObjects = {Child("GrowEffect", body, false)};
  creature->regenerationVisuals = {Child("RegenerationVisual", body, false)};
  creature->speedVisuals = {Child("SpeedVisual", body, false)};
  engine::GameObject* spawner = Child("SpawnerVisual", body, false);
  spawner->AddComponent<engine::ParticleSystem>();
  creature->spawnerVisuals = {spawner};
  creature->corrosionVisual = Child("CorrosionVisual", body, false);
  creature->burnVisual = Child("BurnVisual", body, false);
  creature->slowVisual = Child("SlowVisual", body, false);
  creature->markVisuals = {Child("MarkVisual0", body, false), Child("MarkVisual1", body, false)};
  // Fills slots 0 to 3 of both arrays, with Impact0 to Impact3 and SplashHit0 to SplashHit3. They
  // hang under the root and so stay independent of the body's active state.
  for (int i = 0; i < 4; ++i) {
    creature->impactObjects[static_cast<std::size_t>(i)] = Child("Impact" + std::to_string(i), root, false);
    creature->splashHitObjects[static_cast<std::size_t>(i)] = Child("SplashHit" + std::to_string(i), root, false);
  }
  engine::Material* hidden = engine::Material::Create(name + "Hidden", "Creatures/Hidden");
  // Takes the same fade value as the skin, so putting this material in its place starts from the
  // same fade.
  hidden->SetFloat(kCreatureFadeProperty, kCreatureBodyFade);
  creature->stateMaterial = hidden;
  return root;
}

engine::GameObject* BuildHealthBar() {
  engine::GameObject* root = engine::GameObject::Create("CreatureHealthBar");
  root->AddComponent<engine::ui::Canvas>();
  root->AddComponent<gamecore::HealthBarBillboard>();
  auto* widget = root->AddComponent<gamecore::HealthBarWidget>();
  // Puts the fill bar and its image on one child object, so the widget needs to hold just the bar.
  const auto bar = [root](const char* name) {
    engine::GameObject* object = Child(name, root);
    auto* fill = object->AddComponent<gamecore::FillBar>();
    fill->fillImage = object->AddComponent<engine::ui::Image>();
    return fill;
  };
  widget->hitPointBar = bar("HitPoints");
  widget->armourBar = bar("Armour");
  widget->shieldBar = bar("Shield");
  return root;
}

}  // namespace

void RegisterCreaturePrefabs() {
  using engine::PrefabRegistry;
  // The first three differ in name and registry key and share the Creature component; the hunted
  // one has its own component class.
  PrefabRegistry::Register(kFeatureCreaturePrefab, [] { return BuildCreature<gamecore::Creature>("FeatureCreature"); });
  PrefabRegistry::Register(kSpawnerCreaturePrefab, [] { return BuildCreature<gamecore::Creature>("SpawnerCreature"); });
  PrefabRegistry::Register(kDeathSpawnCreaturePrefab,
                           [] { return BuildCreature<gamecore::Creature>("DeathSpawnCreature"); });
  PrefabRegistry::Register(kHuntedCreaturePrefab, [] { return BuildCreature<gamecore::HuntedCreature>("HuntedCreature"); });
  PrefabRegistry::Register(kCreatureHealthBarPrefab, BuildHealthBar);
  PrefabRegistry::Register(kCreatureDeathEffectPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create("CreatureDeath");
    root->AddComponent<engine::ParticleSystem>();
    root->AddComponent<gamecore::DelayedPoolReturn>()->delay = kDeathEffectSeconds;
    // Built switched off, like the other pooled effects: whoever takes it from the pool places it
    // first and then switches it on.
    root->SetActive(false);
    return root;
  });
}

}  // namespace content
