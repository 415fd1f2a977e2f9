// The combat assets: every power and perk icon, the group effects and the marker on the asset
// registry, and the four combat clips on the asset hub.
#include "content/combat/combat_assets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/combat/boost_building_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using CombatAssetsTest = gamecore::testing::GameTest;

TEST_F(CombatAssetsTest, TheRegistryGetsAnIconForEveryPowerAndPerkTheEffectsAndTheMarker) {
  auto* registry = engine::GameObject::Create("Assets")->AddComponent<gamecore::AssetRegistry>();
  AssignCombatAssets(*registry);
  std::set<std::string> names;
  for (int kind = 1; kind <= 16; ++kind) {
    ASSERT_NE(registry->PowerIcon(kind), nullptr) << kind;
    EXPECT_EQ(registry->PowerIcon(kind)->Name(), "power/" + gamecore::TilePowerBase::KindName(kind));
    names.insert(registry->PowerIcon(kind)->Name());
  }
  for (const auto& icon : registry->PerkIcons) {
    ASSERT_NE(icon.Get(), nullptr);
    names.insert(icon->Name());
  }
  EXPECT_EQ(names.size(), 25u);  // no two alike
  // The group effects go back to their pool after a while; the marker is a plain object.
  for (engine::PrefabRef effect : {registry->Type6SpawnEffectPrefab, registry->Type4SpawnEffectPrefab}) {
    ASSERT_TRUE(effect.IsValid());
    engine::GameObject* copy = gamecore::PrefabPool::Spawn(effect);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());  // the caller positions and activates it
    ASSERT_NE(copy->GetComponent<gamecore::DelayedPoolReturn>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<gamecore::DelayedPoolReturn>()->delay, kSpawnEffectSeconds);
  }
  EXPECT_EQ(registry->UnfiredMarkerPrefab, engine::PrefabRegistry::Find(kUnfiredMarkerPrefab));
  EXPECT_TRUE(registry->UnfiredMarkerPrefab.IsValid());
}

TEST_F(CombatAssetsTest, TheHubGetsThePowerBoostAndTierClips) {
  auto* hub = engine::GameObject::Create("Hub")->AddComponent<gamecore::AssetReferenceHub>();
  AssignCombatSounds(*hub);
  EXPECT_EQ(hub->powerBoardChanged, kFavourablePowerClip);
  EXPECT_EQ(hub->unlock1, kUnfavourablePowerClip);
  EXPECT_EQ(hub->boostBuilding, kBoostFireClip);
  EXPECT_EQ(hub->perkTierChange, kPerkTierClip);
}

}  // namespace
}  // namespace content
