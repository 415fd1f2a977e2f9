// BoardObject: a thing standing on a cell besides tiles (terrain, obstacles, spreading hazards,
// markers that react to placements). The base gives every object a kind, random visual
// variants, an optional indicator, a hover popup, the message shown when a tile is placed on it
// and group membership; subclasses change the placement decisions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObjectGroup;
class HexTile;
class HoverTarget;

class BoardObject : public engine::Component {
 public:
  // The indicator stands this far above the object.
  static constexpr float kIndicatorHeight = 45.0f;

  // The group the object belongs to; set by BoardObjectGroup::AddMember.
  std::shared_ptr<BoardObjectGroup> group;
  std::int32_t kind = 0;  // BoardObjectKind; 0 = plain object
  bool showIndicator = false;
  std::vector<engine::Ref<engine::GameObject>> variants;  // exactly one is active
  engine::Ref<engine::GameObject> indicator;  // the indicator instance, none when not shown
  std::int32_t variant = -1;  // index of the active variant; -1 until chosen
  // Kind 7: the effect replayed when a placement on or next to the cell scores; none elsewhere.
  engine::Ref<engine::GameObject> effectObject;

  // Whether the object refuses a tile on its cell (the fit index asks without a tile).
  virtual bool BlocksPlacement(HexTile* tile);
  // A tile was placed on the object's cell. Every override shows the message first.
  virtual void OnTilePlaced(HexTile* tile);
  // Whether the group grows by one cell; reports the cell.
  virtual bool TrySpread(HexCell& cell);
  virtual std::string GetName() const;
  virtual std::string GetDescription() const;
  // Whether the object closes a network side that faces its cell.
  virtual bool ClosesOpenSide();

  void ShowVisual();
  void HideVisual();
  void SetVariant(int index);
  void ApplyVariant();
  bool IsPlain() const { return kind == 0; }
  int GetVariant() const { return variant; }
  void OnHoverEnter();
  void OnHoverExit();

 protected:
  void Awake() override;
  // Indicator, variant choice (only while variant is -1), variant shown.
  void Start() override;
  void OnDestroy() override;
  // The object's message, when it carries a BoardObjectMessage.
  void ShowMessage();

 private:
  engine::Ref<HoverTarget> hover_;  // the hover target whose events the object listens to
};

// The message shown when a tile is placed on the object, with its indicator in the editor.
class BoardObjectMessage : public engine::Component {
 public:
  // The editor indicator stands this far above the object.
  static constexpr float kIndicatorHeight = 10.0f;

  std::string messageKey;  // localisation key of the message
  engine::Ref<engine::GameObject> indicator;  // the editor indicator instance

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace gamecore
