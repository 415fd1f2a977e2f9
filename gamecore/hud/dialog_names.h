// Fixed texts of the dialogs, notices, the overlay scene and the idle demo's scenes.
#pragma once

namespace gamecore::dialog_names {

// Seconds a notice stays on screen.
inline constexpr float kNoticeLifetime = 5.0f;
// The overlay scene that MenuActions lives in.
inline constexpr const char* kOverlayScene = "Overlay";
// The game's web page, opened when the Steam overlay cannot show it.
inline constexpr const char* kGamePageUrl = "https://tarnwell.example.com/";

// The idle demo's two scenes, loaded in this order and unloaded in the other.
inline constexpr const char* kDemoSceneA = "Demo Board";
inline constexpr const char* kDemoSceneB = "Demo Camera";
// Seconds without input on the title menu before the demo starts.
inline constexpr float kIdleSeconds = 10.0f;
// Title-menu button ids the demo presses when it starts and when it ends.
inline constexpr int kDemoEnterButton = 1;
inline constexpr int kDemoLeaveButton = 2;

}  // namespace gamecore::dialog_names
