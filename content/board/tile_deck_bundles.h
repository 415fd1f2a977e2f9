// The tile deck's scene settings: its start and refill bundles. Entries carry no side pattern
// and no kind 5 (a start tile's six universal sides fit no standard pattern).
#pragma once

#include "gamecore/board/tile_deck.h"

namespace content {

void ConfigureTileDeck(gamecore::TileDeck& deck);

}  // namespace content
