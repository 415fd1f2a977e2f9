// The tile deck's start and refill bundles.
#include "content/board/tile_deck_bundles.h"

namespace content {

void ConfigureTileDeck(gamecore::TileDeck& deck) {
  using Entry = gamecore::DeckEntry;
  // A first kind-0 tile in place, then connector and plain tiles with a few network tiles.
  deck.startBundles = {
      {Entry{0, 1, {}}, Entry{1, 0, {}}, Entry{2, 0, {}}, Entry{1, 0, {}}, Entry{3, 0, {}}, Entry{2, 0, {}},
       Entry{1, 0, {}}, Entry{3, 0, {}}},
      {Entry{2, 0, {}}, Entry{1, 0, {}}, Entry{3, 0, {}}, Entry{4, 0, {}}, Entry{2, 0, {}}, Entry{7, 0, {}},
       Entry{1, 0, {}}, Entry{3, 0, {}}},
  };
  deck.refillBundles = {
      {Entry{1, 0, {}}, Entry{1, 0, {}}, Entry{2, 0, {}}, Entry{2, 0, {}}, Entry{3, 0, {}}, Entry{3, 0, {}}},
      {Entry{2, 0, {}}, Entry{1, 0, {}}, Entry{3, 0, {}}, Entry{4, 0, {}}, Entry{7, 0, {}}, Entry{8, 0, {}}},
  };
}

}  // namespace content
