// Fixed texts of the widget kit: shader property names, language codes and links, version
// formats, the random-text keys and the badge's reorder child.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "gamecore/input/input_names.h"

namespace gamecore {

// The shader properties the widget materials animate (the UI shaders use the same names).
inline constexpr char kShaderEnabledProperty[] = "_UiEnabled";
inline constexpr char kShaderHoverProperty[] = "_UiHover";
inline constexpr char kShaderSelectionProperty[] = "_UiSelected";
inline constexpr char kShaderMarkProperty[] = "_UiMarked";
inline constexpr char kShaderFadeTimeProperty[] = "_UiFadeTime";

// The languages with fonts of their own (codes A, B and C of the localisation tables).
inline constexpr char kFontLanguageA[] = "ja";
inline constexpr char kFontLanguageB[] = "ko";
inline constexpr char kFontLanguageC[] = "zh";

// The platform page per language; any other language gets the default link.
inline constexpr char kPlatformLinkDefault[] = "https://tarnwell.example/";
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kPlatformLinks{{
    {"en", "https://tarnwell.example/en/"},
    {input_names::kKeyboardSwapLanguage, "https://tarnwell.example/de/"},
    {"fr", "https://tarnwell.example/fr/"},
    {"es", "https://tarnwell.example/es/"},
    {"it", "https://tarnwell.example/it/"},
    {"pt", "https://tarnwell.example/pt/"},
    {"pl", "https://tarnwell.example/pl/"},
    {"ru", "https://tarnwell.example/ru/"},
    {"tr", "https://tarnwell.example/tr/"},
    {"nl", "https://tarnwell.example/nl/"},
    {kFontLanguageA, "https://tarnwell.example/ja/"},
    {kFontLanguageB, "https://tarnwell.example/ko/"},
    {kFontLanguageC, "https://tarnwell.example/zh/"},
}};

// {0}: the application's version, {1}: the build text.
inline constexpr char kVersionFormat[] = "{0} ({1})";
// {0}: the version text.
inline constexpr char kVersionLabelFormat[] = "v{0}";
// The text asset with the build's identifier.
inline constexpr char kBuildTextAsset[] = "build/build_info.txt";

// The loading hints: four for every mode, two more for mouse and keyboard.
inline constexpr std::array<const char*, 4> kRandomTextKeys{"hint.rotate_tiles", "hint.plan_edges", "hint.goals",
                                                           "hint.undo"};
inline constexpr std::array<const char*, 2> kRandomTextPointerKeys{"hint.right_click", "hint.wheel_zoom"};

// The child a badge button moves to its sibling index.
inline constexpr char kBadgeReorderChild[] = "Badge";

}  // namespace gamecore
