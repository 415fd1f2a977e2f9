// Builders of the widget kit's shared scene parts and assets: the language font provider with
// the three language fonts, the version label with the build text, and the widget material
// with the shader floats the buttons and faders animate.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "gamecore/widgets/language_font_provider.h"
#include "gamecore/widgets/version_label.h"

namespace content {

// Font names of the three languages with fonts of their own.
inline constexpr const char* kFontNameA = "Tarnwell Sans JA";
inline constexpr const char* kFontNameB = "Tarnwell Sans KO";
inline constexpr const char* kFontNameC = "Tarnwell Sans ZH";
inline constexpr const char* kWidgetShader = "UI/TarnwellWidget";

// The provider with fonts A, B and C.
gamecore::LanguageFontProvider* BuildLanguageFontProvider(engine::GameObject* parent = nullptr);
// A version label on its own text, reading the build text asset.
gamecore::VersionLabel* BuildVersionLabel(engine::GameObject* parent = nullptr);
// A material of the widget shader with its five floats at 0.
engine::Material* CreateWidgetMaterial();

}  // namespace content
