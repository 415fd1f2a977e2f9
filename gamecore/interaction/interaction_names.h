// Fixed names of player interaction.
#pragma once

#include <string_view>

#include "gamecore/board/layout_names.h"

namespace gamecore {

// The one layer that the pointer's pick considers.
inline constexpr const char* kPointerLayerName = "Pointable";

// The layer of the board surface the placement pointer ray hits.
inline constexpr const char* kPlacementSurfaceLayer = "PlacementSurface";

// Localisation keys of the message shown when the tile in hand fits nowhere.
inline constexpr const char* kNoFitTitleKey = "placement.no_fit_title";
inline constexpr const char* kNoFitTextKey = "placement.no_fit_text";

// The scripted sequence of the first connector tile in tutorial level 3.
inline constexpr const char* kFirstConnectorSequence = "first-connector";

// Tutorial levels the placement treats specially: no redraws in the first; the first connector
// tile plays a sequence in the third and registers an objective in the fourth.
inline constexpr std::string_view kTutorialLevel1 = level_ids::kTutorial[0];
inline constexpr std::string_view kTutorialLevel3 = level_ids::kTutorial[2];
inline constexpr std::string_view kTutorialLevel4 = level_ids::kTutorial[3];

}  // namespace gamecore
