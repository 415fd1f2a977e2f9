// ContactReactionBase: binding, the placement listener and the range test.
#include "gamecore/combat/contact_reaction_base.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/radius_scaler.h"

namespace gamecore {
namespace {
using Listener = engine::Event<HexTile*>::Listener;
}  // namespace

// A reaction that goes while bound must not leave its listener on the hub.
ContactReactionBase::~ContactReactionBase() {
  // Removes the listener directly instead of through Unbind, as a subclass's override can no
  // longer be reached from this destructor. Left in place, the hub would call a destroyed object.
  if (listening_) GameplayEventHub::TilePlaced().Remove(Listener::Member<&ContactReactionBase::OnTilePlaced>(this));
}

void ContactReactionBase::Bind(engine::Component* newOwner) {
  owner = newOwner;
  // Tiles are gathered before any reaction runs, so a reaction that changes the registry can't
  // disturb this walk.
  std::vector<HexTile*> inRange;
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    HexTile* tile = ref.Get();
    if (tile != nullptr && InRange(*tile)) inRange.push_back(tile);
  }
  ReactAll(inRange);
}

void ContactReactionBase::ReactAll(const std::vector<HexTile*>& tiles) {
  for (HexTile* tile : tiles) {
    // An earlier reaction in the same loop may have destroyed this tile.
    if (engine::IsAlive(tile)) React(*tile);
  }
  if (listening_) return;  // one listener however often it binds
  GameplayEventHub::TilePlaced().Add(Listener::Member<&ContactReactionBase::OnTilePlaced>(this));
  listening_ = true;
}

// Harmless when not listening. The owner is kept, and a later Bind listens again.
void ContactReactionBase::Unbind() {
  if (!listening_) return;
  GameplayEventHub::TilePlaced().Remove(Listener::Member<&ContactReactionBase::OnTilePlaced>(this));
  listening_ = false;
}

void ContactReactionBase::OnTilePlaced(HexTile* tile) {
  if (tile != nullptr && engine::IsAlive(tile) && InRange(*tile)) React(*tile);
}

bool ContactReactionBase::InRange(const engine::Component& component) const {
  const engine::Component* self = owner.Get();
  if (self == nullptr) return false;
  // The scaler is looked up on each test, so a changed radius counts from the next placement on;
  // tiles handled earlier aren't revisited.
  const RadiusScaler* scaler = self->GetGameObject().GetComponentInChildren<RadiusScaler>(true);
  if (scaler == nullptr) return false;
  const float distance = engine::Vector3::Distance(self->GetTransform().Position(), component.GetTransform().Position());
  // The edge is included: with a radius of 3, a tile exactly 3 away is in range.
  return scaler->radius >= distance;
}

}  // namespace gamecore
