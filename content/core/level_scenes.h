// The scenes of a running level: the level scene (its controller, HUD, interface root with the
// sequence view, notices, tile strip, health-bar holder and sequence player, the ground, the
// camera rig and the sequence view's backdrop), the loading scene with its progress bar and the
// results scene; the health-bar layers and the scripted sequences' addressable keys.
#pragma once

namespace content {

// The layers a creature's health bar is drawn in.
inline constexpr int kHealthBarLayer = 10;
inline constexpr int kHealthBarLayerAlt = 11;
// The layer of the board's placement surface, the plane the pointer's ray picks cells on.
inline constexpr int kPlacementSurfaceLayer = 14;

void RegisterLevelScenes();

}  // namespace content
