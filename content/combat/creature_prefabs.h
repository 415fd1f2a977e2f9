// The creature prefabs (the feature's creature, the hunted creature, the spawner's copy and the
// creature spawned on death), the health bar placed above creatures and the death effect.
#pragma once

namespace content {

inline constexpr const char* kHuntedCreaturePrefab = "Creatures/HuntedCreature";
inline constexpr const char* kCreatureHealthBarPrefab = "Hud/CreatureHealthBar";
inline constexpr const char* kCreatureDeathEffectPrefab = "Effects/CreatureDeath";

// The fade value a creature's body material shows when fully visible.
inline constexpr float kCreatureBodyFade = 0.0f;
// Seconds the death effect stays before it goes back to its pool.
inline constexpr float kDeathEffectSeconds = 2.0f;

void RegisterCreaturePrefabs();

}  // namespace content
