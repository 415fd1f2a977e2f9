// Fixed texts of the dialogs, notices and the overlay scene.
#pragma once

namespace gamecore::dialog_names {

// Seconds a notice stays on screen.
inline constexpr float kNoticeLifetime = 5.0f;
// The overlay scene that MenuActions lives in.
inline constexpr const char* kOverlayScene = "Overlay";
// The game's web page, opened when the Steam overlay cannot show it.
inline constexpr const char* kGamePageUrl = "https://tarnwell.example.com/";

}  // namespace gamecore::dialog_names
