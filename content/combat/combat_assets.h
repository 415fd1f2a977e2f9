// The combat content's shared assets: the sixteen power icons, the nine perk icons, the two
// group effects of powers 9 and 13 and the unfired-building marker on the asset registry; the
// power, boost and perk tier sounds on the asset hub.
#pragma once

namespace gamecore {
class AssetRegistry;
class AssetReferenceHub;
}  // namespace gamecore

namespace content {

inline constexpr const char* kType6SpawnEffectPrefab = "Effects/Type6SpawnEffect";
inline constexpr const char* kType4SpawnEffectPrefab = "Effects/Type4SpawnEffect";
// Seconds a group effect stays before it goes back to its pool.
inline constexpr float kSpawnEffectSeconds = 1.5f;

// The sound clips, as the sound table names them.
inline constexpr const char* kFavourablePowerClip = "sfx/power_favourable";
// The unfavourable power shares its clip with the first unlock sound.
inline constexpr const char* kUnfavourablePowerClip = "sfx/unlock_1";
inline constexpr const char* kBoostFireClip = "sfx/boost_fire";
inline constexpr const char* kPerkTierClip = "sfx/perk_tier";

void RegisterCombatEffectPrefabs();

void AssignCombatAssets(gamecore::AssetRegistry& registry);
void AssignCombatSounds(gamecore::AssetReferenceHub& hub);

}  // namespace content
