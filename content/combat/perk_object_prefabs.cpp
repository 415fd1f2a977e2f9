// The perk object prefab.
#include "content/combat/perk_object_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace content {

// Assembles the object tree of a perk in one pass and wires its parts into the PerkTierStars on
// the root, which ends up holding the stars, the flash, the animator, the switch-off effect and
// the hover target. The children hang under the root, so the returned pointer stands for the whole
// tree. The sphere on the root is a trigger, so creatures pass through it instead of being
// stopped.
engine::GameObject* BuildPerkObject() {
  engine::GameObject* root = engine::GameObject::Create("PerkObject");
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = kPerkTriggerRadius;
  auto* stars = root->AddComponent<gamecore::PerkTierStars>();

  engine::GameObject* starRow = engine::GameObject::Create("Stars", root);
  // Index order matters: slot 3 of starObjects is the object named "Star 3", so slots 0 to 5 line
  // up with the tiers. Star 0 alone starts active, which is the look of tier 0.
  for (int i = 0; i < kPerkStarCount; ++i) {
    engine::GameObject* star = engine::GameObject::Create("Star " + std::to_string(i), starRow);
    star->AddComponent<engine::Renderer>()->materials = {"PerkStar"};
    star->SetActive(i == 0);
    stars->starObjects.emplace_back(star);
  }
  engine::GameObject* flash = engine::GameObject::Create("TierFlash", root);
  flash->AddComponent<engine::ParticleSystem>();
  flash->SetActive(false);
  stars->flashObjects.emplace_back(flash);

  engine::GameObject* model = engine::GameObject::Create("PerkModel", root);
  model->AddComponent<engine::Renderer>()->materials = {"PerkModel"};
  stars->animators.emplace_back(model->AddComponent<engine::Animator>());
  engine::GameObject* switchOff = engine::GameObject::Create("SwitchOffEffect", root);
  switchOff->AddComponent<engine::ParticleSystem>();
  switchOff->SetActive(false);
  stars->restartObjects.emplace_back(switchOff);

  engine::GameObject* hover = engine::GameObject::Create("PerkHover", root);
  // The pointer gets a collider of its own on a child, apart from the large creature trigger on
  // the root.
  hover->AddComponent<engine::Collider>();
  auto* target = hover->AddComponent<gamecore::HoverTarget>();
  target->highlight = hover->AddComponent<gamecore::RendererMaterialSwapper>();
  stars->hoverTarget = target;
  return root;
}

}  // namespace content
