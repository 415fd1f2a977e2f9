// EdgeHoverRelay: hands the pointer's hover over its object on to the first edge of its tile
// whose kind is edgeKind (the edge's network highlight and network popup). Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class HexTile;
class TileEdge;

class EdgeHoverRelay : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  std::int32_t edgeKind = 0;

  // Only with a HUD and no info popup current; nothing when no edge of the tile has the kind.
  void OnPointerEnter();
  // Only with a HUD.
  void OnPointerExit();

 protected:
  void OnMouseEnter() override { OnPointerEnter(); }
  void OnMouseExit() override { OnPointerExit(); }

 private:
  TileEdge* MatchingEdge() const;
};

}  // namespace gamecore
