// PlacementController: the player's hand, a scene singleton. Stand-in: its instance, the held
// tile and group, the commit-in-progress flag, RefreshTileEdges, RelinkTilesRoutine and
// TakeTile's held tile; previewing and committing tiles come with the interaction's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class HexTile;

class PlacementController : public engine::Component {
 public:
  // The live controller, or null.
  static PlacementController* Instance();

  engine::Ref<HexTile> heldTile;
  std::vector<engine::Ref<HexTile>> heldTileGroup;
  bool committing = false;  // a commit of the held tile is in progress

  bool IsCommitting() const { return committing; }

  // Refreshes the networks of every live edge of the tile once (channels 4, 5 and 1).
  static void RefreshTileEdges(HexTile* tile, bool preview);
  // After two frames refreshes the committed networks of the tiles' edges, each network once.
  static engine::Coroutine RelinkTilesRoutine(std::vector<engine::Ref<HexTile>> tiles);
  // Takes the tile into the hand (stand-in: only the held tile is set; the fit look-up, the
  // rescue and the no-fit message come with the interaction's own work).
  void TakeTile(engine::GameObject* tileObject);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
