// ProximityEventTrigger: listing, listening to placements and firing once.
#include "gamecore/board/proximity_event_trigger.h"

#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"

namespace gamecore {
namespace {

using Listener = engine::Event<HexTile*>::Listener;

// Built at first use and shared by all triggers. OnEnable appends to it and OnDisable erases from
// it, so it must not be changed while someone iterates AllTriggers.
std::vector<engine::Ref<ProximityEventTrigger>>& All() {
  static std::vector<engine::Ref<ProximityEventTrigger>> all;
  return all;
}

}  // namespace

const std::vector<engine::Ref<ProximityEventTrigger>>& ProximityEventTrigger::AllTriggers() { return All(); }

void ProximityEventTrigger::Reset() { All().clear(); }

// The marker is made only in an editing session with a valid marker prefab; otherwise the
// reference stays empty, which OnDestroy accepts.
void ProximityEventTrigger::Start() {
  const SessionController* session = SessionController::Instance();
  if (session == nullptr || !session->IsEditing()) return;
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr || !registry->triggerMarkerPrefab.IsValid()) return;
  engine::GameObject* instance = engine::Instantiate(registry->triggerMarkerPrefab, &GetGameObject());
  if (instance == nullptr) return;
  instance->GetTransform().SetLocalPosition(engine::Vector3::Up() * kMarkerHeight);
  marker = instance;
}

void ProximityEventTrigger::OnEnable() {
  All().emplace_back(this);
  GameplayEventHub::TilePlaced().Add(Listener::Member<&ProximityEventTrigger::OnTilePlaced>(this));
}

// Undoes both halves of OnEnable. The entry is found by object id, and erasing it keeps the others
// in enabling order.
void ProximityEventTrigger::OnDisable() {
  auto& all = All();
  const engine::ObjectId self = Id();
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& t) { return t.Id() == self; });
  if (it != all.end()) all.erase(it);
  GameplayEventHub::TilePlaced().Remove(Listener::Member<&ProximityEventTrigger::OnTilePlaced>(this));
}

void ProximityEventTrigger::OnDestroy() {
  if (auto* live = marker.Get()) engine::Runtime::Current().Destroy(live);
}

void ProximityEventTrigger::OnTilePlaced(HexTile* tile) {
  const HexTile* own = GetComponent<HexTile>();
  if (own != nullptr) {
    // A trigger on a tile reacts only to its own tile becoming active.
    if (own->IsActive()) Fire();
    return;
  }
  // The placed tile matters only on this path, for triggers that have no tile of their own.
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  const engine::Vector3 offset = tile->GetTransform().Position() - GetTransform().Position();
  // The limit is squared to avoid a root: an offset of (5, 0, 2) gives 29 and fires, while (5, 1,
  // 2) gives 30 and does not.
  if (offset.SqrMagnitude() < kTriggerDistanceSquared) Fire();
}

// Listening ends even when the trigger has already fired, as after SetState restored that flag.
// The flag is set before the event is raised, so a listener that leads back here cannot raise it
// twice.
void ProximityEventTrigger::Fire() {
  GameplayEventHub::TilePlaced().Remove(Listener::Member<&ProximityEventTrigger::OnTilePlaced>(this));
  if (fired) return;
  fired = true;
  triggered.Raise();
}

}  // namespace gamecore
