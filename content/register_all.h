// The one entry point that registers the game's content with the engine.
#pragma once

#include <filesystem>

namespace content {

// Registers every scene builder and asset. Safe to call more than once.
void RegisterAll();

// The folder the content's text assets are read from.
std::filesystem::path ContentDirectory();

// Names of the scenes content registers.
inline constexpr const char* kBootScene = "Boot";
// The services kept for the whole run: the sound pool and music faders, the message dialog
// and the confirm panel.
inline constexpr const char* kServicesScene = "Services";
// A running level: its controller, HUD and interface root, the ground, the camera rig and the
// sequence view (registered with the level scenes).
inline constexpr const char* kLevelScene = "Level";

}  // namespace content
