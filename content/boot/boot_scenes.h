// The boot chain's scenes: the boot scene (the bootstrapper with its two splash panels, the
// intro-finished object and the skip prompt), the services scene (the game manager with its
// three music channels, the developer console, the session reporter, the input library's scene
// parts, the sound pool and the dialogs), the data scene (the settings, progress and level
// stores) and, added to the title scene, the main job's driver.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/game_manager.h"

namespace content {

inline constexpr const char* kDataScene = "Data";
// Seconds each splash panel shows.
inline constexpr float kIntroPanelSeconds = 0.5f;
// Length of the silent music tracks, in seconds.
inline constexpr int kSilentTrackSeconds = 8;

// The bootstrapper's object, its fields set before it wakes.
gamecore::Bootstrapper* BuildBootScene();
// The game manager's object with its three music channels (one short silent track each), the
// coroutine runner, the sound hub and the session reporter.
gamecore::GameManager* BuildGameServices(engine::GameObject* parent = nullptr);
// The developer console on its own canvas, its panel hidden.
engine::GameObject* BuildDeveloperConsole(engine::GameObject* parent = nullptr);
// The settings, progress and level stores (every slot).
engine::GameObject* BuildDataStores();

// Registers the boot, services and data scenes, and adds the main job's driver to the title
// scene as it stands (call after the title scene is registered).
void RegisterBootScenes();

}  // namespace content
