// Presentation content: the sound pool's two sound prefabs and the pieces the services and
// level scenes are built from (the pool and music faders; the ground query, the camera rig with
// its director and brain off, a ground box, the developer cameras in development builds, and the
// sequence view's highlighted backdrop).
#pragma once

#include "engine/core/game_object.h"

namespace content {

inline constexpr const char* kPositionalSoundPrefab = "Presentation/PositionalSound";
inline constexpr const char* kFlatSoundPrefab = "Presentation/FlatSound";
// What a ring spawner puts around a board: kept inactive in the prefab, so that its fade-out
// starts only once the spawner has set its lifetime; the fade-out destroys it (a deactivated
// copy would come back from the pool dissolved).
inline constexpr const char* kRingDecorationPrefab = "Presentation/RingDecoration";
// The layer the ground layer name is given in the layer table.
inline constexpr int kGroundLayer = 9;

// Registers the two sound prefabs and the ring decoration, and names the ground layer.
void RegisterPresentationContent();

// The services scene's sound pool and its two music faders (two tracks cross-fade).
engine::GameObject* BuildSoundServices();

// The level scene's ground query, camera rig (director and brain off) and a ground box under
// the board; the cutscene and free-fly cameras only in development builds (they read keys in
// every input context).
engine::GameObject* BuildLevelCamera();

// The sequence view's backdrop: a renderer whose material copy (a MaterialInstancing driven by
// the view's audio source) the highlighter switches between its two looks.
engine::GameObject* BuildSequenceView();

}  // namespace content
