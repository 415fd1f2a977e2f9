// The upgrade host's building (the kind-0 tile's decoration), its attacker, the projectiles,
// the muzzle and bounce effects and the damage zone; and the combat layers (creatures and
// projectiles, projectiles meeting only creature bodies).
#pragma once

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kAttackerPrefab = "Combat/Attacker";
inline constexpr const char* kProjectilePrefab = "Combat/Projectile";
inline constexpr const char* kCorrodingProjectilePrefab = "Combat/CorrodingProjectile";
inline constexpr const char* kMuzzleEffectPrefab = "Effects/Muzzle";
inline constexpr const char* kCorrodingMuzzleEffectPrefab = "Effects/CorrodingMuzzle";
inline constexpr const char* kBounceEffectPrefab = "Effects/Bounce";
inline constexpr const char* kDamageZonePrefab = "Combat/DamageZone";

inline constexpr int kCreatureLayer = 12;
inline constexpr int kProjectileLayer = 13;
inline constexpr float kProjectileRadius = 0.5f;
inline constexpr float kMuzzleEffectSeconds = 0.5f;
inline constexpr float kBounceEffectSeconds = 0.5f;
inline constexpr float kZoneRadius = 6.0f;

// The layer names and the projectiles' row of the collision matrix.
void SetupCombatLayers();
void RegisterHostPrefabs();
// The kind-0 building: host, mount (holder, pivot, range display), model with its flag zone,
// fire origin, hover target with its highlight, indicators, beam and the set-up helper.
engine::GameObject* BuildUpgradeBuilding();

}  // namespace content
