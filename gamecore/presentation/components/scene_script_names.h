// The fixed texts of the showcase scene scripts, controllers and effect demonstrations: animator
// parameters, log lines, label texts, object names and shader properties.
#pragma once

namespace gamecore::scene_script_names {

// SceneAnimatorToggles' three bool parameters, set to FlagA, FlagC and FlagB in that order.
inline constexpr const char* kToggleParameterA = "ToggleA";
inline constexpr const char* kToggleParameterC = "ToggleC";
inline constexpr const char* kToggleParameterB = "ToggleB";

// SceneTimedToggler's line, written at each toggle.
inline constexpr const char* kTogglerLogLine = "SceneTimedToggler: toggled its target";

// SceneEffectProfileSwitcher's label: this prefix, then the profile's name.
inline constexpr const char* kProfileLabelPrefix = "Profile: ";

// ScenePostFxDemoKeys' status label: the object holding its text, and the two texts by the kit's
// main setting.
inline constexpr const char* kPostFxStatusObject = "PostFxStatus";
inline constexpr const char* kPostFxStatusOn = "Effects on (T or click to switch off)";
inline constexpr const char* kPostFxStatusOff = "Effects off (T or click to switch on)";

// SceneRenderTextureSetup's bake material: the overlay texture and the blend amount.
inline constexpr const char* kBakeOverlayProperty = "_OverlayTex";
inline constexpr const char* kBakeBlendProperty = "_Blend";

}  // namespace gamecore::scene_script_names
