// The title menu's settings panels (general, audio, controls, graphics) with their steppers,
// sliders, binding rows and pad rows, and the quality levels whose active one carries the
// render pipeline asset the graphics panel writes and the pipeline renders with.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/render_pipeline.h"
#include "gamecore/menus/front_end_menu.h"

namespace content {

inline constexpr const char* kQualityLevelNames[4] = {"Low", "Medium", "High", "Ultra"};
// The level the game starts in.
inline constexpr int kDefaultQualityLevel = 2;

// Builds the panels on an active object under root, their controls inside the menu's settings
// tab contents; every stepper starts at index 0, so the wake's list resets raise no events.
void BuildSettingsPanels(gamecore::FrontEndMenu* menu, engine::GameObject* root);
// The four quality levels, each with its own pipeline asset, and a default asset; all of them
// list one reflections feature, the one the graphics panel switches. The default level is made
// active.
void RegisterQualityLevels();
// The feature RegisterQualityLevels made (none before, or once its assets are gone).
engine::ScriptableRendererFeature* PanelFeature();

}  // namespace content
