// BoardObject: a thing standing on a cell besides tiles (terrain, obstacles, spreading hazards,
// markers that react to placements), and BoardObjectMessage, the message shown when a tile is
// placed on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObjectGroup;
class HexTile;

class BoardObject : public engine::Component {
 public:
  // The group the object belongs to; set by BoardObjectGroup::AddMember.
  std::shared_ptr<BoardObjectGroup> group;
  std::int32_t kind = 0;  // BoardObjectKind; 0 = plain object
  bool showIndicator = false;
  std::vector<engine::Ref<engine::GameObject>> variants;  // exactly one is active
  engine::Ref<engine::GameObject> indicator;  // the indicator instance, none when not shown
  std::int32_t variant = -1;  // index of the active variant; -1 until chosen

  // Whether the object refuses a tile on its cell (the fit index asks without a tile).
  virtual bool BlocksPlacement(HexTile* tile);
  // Whether the group grows by one cell; reports the cell.
  virtual bool TrySpread(HexCell& cell);
  // Whether the object closes a network side that faces its cell.
  virtual bool ClosesOpenSide();

  // Declared for its callers; not defined yet (comes with the board objects' own work).
  void ShowVisual();
  void HideVisual();
  void SetVariant(int index);
  void ApplyVariant();
  bool IsPlain() const { return kind == 0; }
  int GetVariant() const { return variant; }

 protected:
  void OnDestroy() override;
};

class BoardObjectMessage : public engine::Component {
 public:
  std::string messageKey;  // localisation key of the message
  engine::Ref<engine::GameObject> indicator;  // the editor indicator instance
};

}  // namespace gamecore
