// Combat icons, effects and sounds.
#include "content/combat/combat_assets.h"

#include <cstddef>
#include <string>

#include "content/combat/boost_building_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/particle_system.h"
#include "engine/ui/sprite.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"

namespace content {
namespace {

void RegisterEffect(const char* prefab, const std::string& name) {
  engine::PrefabRegistry::Register(prefab, [name] {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::ParticleSystem>();
    root->AddComponent<gamecore::DelayedPoolReturn>()->delay = kSpawnEffectSeconds;
    return root;
  }, /*active=*/false);
}

}  // namespace

void RegisterCombatEffectPrefabs() {
  RegisterEffect(kType6SpawnEffectPrefab, "Type6SpawnEffect");
  RegisterEffect(kType4SpawnEffectPrefab, "Type4SpawnEffect");
}

void AssignCombatAssets(gamecore::AssetRegistry& registry) {
  for (std::size_t i = 0; i < registry.PowerIcons.size(); ++i) {
    // Power kinds count from 1 and the icon slots from 0, so slot 0 takes kind 1 and slot 15 takes
    // kind 16.
    const int kind = static_cast<int>(i) + 1;
    registry.PowerIcons[i] = engine::ui::Sprite::Create("power/" + gamecore::TilePowerBase::KindName(kind));
  }
  for (std::size_t i = 0; i < registry.PerkIcons.size(); ++i) {
    // Perk kinds start at 0, so the slot number is the kind.
    const auto kind = static_cast<gamecore::PerkKind>(i);
    registry.PerkIcons[i] = engine::ui::Sprite::Create("perk/" + gamecore::PerkBase::KindName(kind));
  }
  registry.Type6SpawnEffectPrefab = engine::PrefabRegistry::Find(kType6SpawnEffectPrefab);
  registry.Type4SpawnEffectPrefab = engine::PrefabRegistry::Find(kType4SpawnEffectPrefab);
  // Comes from RegisterBoostBuildingPrefabs, which has to run first as well.
  registry.UnfiredMarkerPrefab = engine::PrefabRegistry::Find(kUnfiredMarkerPrefab);
}

void AssignCombatSounds(gamecore::AssetReferenceHub& hub) {
  hub.powerBoardChanged = kFavourablePowerClip;
  hub.unlock1 = kUnfavourablePowerClip;
  hub.boostBuilding = kBoostFireClip;
  hub.perkTierChange = kPerkTierClip;
}

}  // namespace content
