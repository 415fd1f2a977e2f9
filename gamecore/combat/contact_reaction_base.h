// ContactReactionBase: reacts to the tiles that stand, or are later placed, within the radius of
// its owner's RadiusScaler. Bind reacts to every registered tile in range, then listens to
// placements until Unbind (or the reaction's end). Subclasses say what a reaction does. Main
// thread only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gamecore {

class HexTile;

class ContactReactionBase {
 public:
  ContactReactionBase() = default;
  virtual ~ContactReactionBase();
  ContactReactionBase(const ContactReactionBase&) = delete;
  ContactReactionBase& operator=(const ContactReactionBase&) = delete;

  engine::Ref<engine::Component> owner;

  // Stores the owner and reacts to every registered tile in range.
  virtual void Bind(engine::Component* newOwner);
  // Reacts to each tile in order, then listens to placements.
  virtual void ReactAll(const std::vector<HexTile*>& tiles);
  // Stops listening to placements.
  virtual void Unbind();
  virtual void OnTilePlaced(HexTile* tile);
  // Whether the component stands within the radius of the first RadiusScaler in the owner's
  // children (inactive ones included): no owner or no scaler, nothing is in range.
  virtual bool InRange(const engine::Component& component) const;
  virtual void React(HexTile& tile) = 0;

 private:
  bool listening_ = false;
};

}  // namespace gamecore
