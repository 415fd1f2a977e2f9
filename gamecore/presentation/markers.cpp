// The board markers: linking to a trigger, the editor aids, and the three reactions.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_fader.h"
#include "gamecore/presentation/render_effect_driver.h"
#include "gamecore/presentation/tile_marker.h"

namespace gamecore {
namespace {

// Links each marker to a trigger by number and carries out its reaction. Enabling adds the marker
// to one static list and disabling takes it out; Start subscribes OnTriggered, and from then on
// the trigger's event calls the subclass. Only while a session is being edited does Start also set
// up a line and a badge, and DrawLink moves the line each frame. A tile marker hands its fade to
// the coroutine runner and goes on with the board at once, so the next placement does not wait for
// the fade.
std::vector<engine::Ref<MarkerBase>>& AllMarkers() {
  static std::vector<engine::Ref<MarkerBase>> markers;
  return markers;
}

bool Editing() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

const engine::Vector3 kAidOffset{0.0f, MarkerBase::kAidHeight, 0.0f};

HexCell CellOf(const engine::Transform& transform) { return HexGridRegistry::WorldToCellPacked(transform.Position()); }

}  // namespace

// --- MarkerBase ---

const std::vector<engine::Ref<MarkerBase>>& MarkerBase::All() { return AllMarkers(); }

void MarkerBase::Reset() { AllMarkers().clear(); }

MarkerBase* MarkerBase::AddMarker(engine::GameObject& target, std::int32_t kind) {
  switch (kind) {
    case 0: return target.AddComponent<TileMarker>();
    case 1: return target.AddComponent<MarkerKind1>();
    case 2: return target.AddComponent<MarkerKind2>();
    default: return nullptr;
  }
}

// Searches the trigger list afresh on each call and skips dead references, so the answer follows
// changes to LinkId and to the triggers.
ProximityEventTrigger* MarkerBase::LinkedTrigger() const {
  for (const auto& trigger : ProximityEventTrigger::AllTriggers()) {
    if (trigger && trigger->number == LinkId) return trigger.Get();
  }
  return nullptr;
}

void MarkerBase::Listen(ProximityEventTrigger& trigger) {
  // The trigger is remembered so that OnDisable unsubscribes from this one, even if LinkId has
  // changed since.
  listened_ = &trigger;
  trigger.triggered.Add(engine::Delegate<void()>::Member<&MarkerBase::OnTriggered>(this));
}

void MarkerBase::OnEnable() { AllMarkers().emplace_back(this); }

void MarkerBase::Start() {
  // The fields are set after the component is added, so the link is made here, not at enable.
  if (ProximityEventTrigger* trigger = LinkedTrigger()) Listen(*trigger);
  if (!Editing()) return;
  line_ = GetGameObject().GetComponent<engine::LineRenderer>();
  // An existing line renderer is reused, so several markers on one object share a line; OnDestroy
  // has to allow for that.
  if (!line_) {
    auto* added = GetGameObject().AddComponent<engine::LineRenderer>();
    if (const AssetRegistry* assets = AssetRegistry::Instance()) added->material = assets->linkLineMaterial;
    line_ = added;
  }
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (assets != nullptr && assets->markerBadgePrefab.IsValid()) {
    engine::GameObject* badge = engine::Instantiate(assets->markerBadgePrefab, &GetGameObject());
    badge->GetTransform().SetLocalPosition(kAidOffset);
    badge_ = badge;
  }
}

void MarkerBase::DrawLink() {
  engine::LineRenderer* line = line_.Get();
  if (!Editing() || line == nullptr) return;
  // When no trigger has the number, the line keeps its last start point and only its end follows
  // the marker.
  if (const ProximityEventTrigger* trigger = LinkedTrigger()) {
    linePoints_[0] = trigger->GetTransform().Position() + kAidOffset;
  }
  linePoints_[1] = GetTransform().Position() + kAidOffset;
  line->SetPositions({linePoints_[0], linePoints_[1]});
  line->SetEnabled(true);
}

void MarkerBase::OnDisable() {
  auto& all = AllMarkers();
  const auto found = std::find_if(all.begin(), all.end(), [this](const auto& ref) { return ref.Get() == this; });
  if (found != all.end()) all.erase(found);
  // The delegate holds a plain pointer to this marker, so it must be taken off before the marker
  // goes. A trigger that is already gone gives null here and needs no removal.
  if (ProximityEventTrigger* trigger = listened_.Get()) {
    trigger->triggered.Remove(engine::Delegate<void()>::Member<&MarkerBase::OnTriggered>(this));
  }
  listened_ = nullptr;
}

void MarkerBase::OnDestroy() {
  if (engine::LineRenderer* line = line_.Get()) {
    line->SetEnabled(false);
    // The line is destroyed only by the last marker using it. With two markers on the object, the
    // first to go leaves it disabled, and the other's DrawLink enables it again on its next frame.
    bool shared = false;
    for (const MarkerBase* other : GetGameObject().GetComponents<MarkerBase>()) {
      if (other != this && !other->IsPendingDestroy()) shared = true;
    }
    if (!shared) engine::Runtime::Current().DestroyImmediate(line);
    line_ = nullptr;
  }
  if (engine::GameObject* badge = badge_.Get()) engine::Runtime::Current().Destroy(badge);
}

// --- TileMarker ---

// The same dissolve property as the material fader's.
int TileMarker::DissolvePropertyId() { return MaterialFader::DissolvePropertyId(); }

void TileMarker::OnTriggered() {
  const HexCell cell = CellOf(GetTransform());
  // A marker on a tile dissolves that tile itself; otherwise the board object in the marker's cell
  // is the target.
  if (HexTile* tile = GetGameObject().GetComponent<HexTile>()) {
    CoroutineRunner::Run(DissolveRoutine(engine::Ref<engine::GameObject>(&tile->GetGameObject())));
    PlacementFitIndex::RefreshAround(cell);
    return;
  }
  if (BoardObject* object = HexGridRegistry::ObjectAt(cell).Get()) {
    const std::int32_t kind = object->kind;
    // Objects of kind 0 are left alone: no fade and no new placement, just the index refresh at
    // the end.
    if (kind != 0) {
      if (kind == 1) {
        if (AchievementManager* achievements = AchievementManager::Instance()) {
          achievements->Unlock(AchievementId::TileMarkerFound);
        }
      }
      CoroutineRunner::Run(DissolveRoutine(engine::Ref<engine::GameObject>(&object->GetGameObject())));
      // Takes the cell's entry out, so the dissolving object is not replaced by the placement.
      HexGridRegistry::HasObjectAt(cell);
      if (MapManager* map = MapManager::Instance()) {
        // The ground entry's prefab takes the freed cell, through a temporary group made for this
        // one placement.
        auto group = std::make_shared<BoardObjectGroup>();
        group->prefab = map->groundEntry.prefab;
        map->PlaceGroupMember(*group, cell);
      }
    }
  }
  // A marker over neither a tile of its own nor a board object only refreshes the index.
  PlacementFitIndex::RefreshAround(cell);
}

// Runs on the coroutine runner, not on the marker, because the marker can sit on the very object
// destroyed at the end. The target is passed by value so that the reference lives in the coroutine
// across its waits.
engine::Coroutine TileMarker::DissolveRoutine(engine::Ref<engine::GameObject> target) {
  float timer = kDissolveSeconds;
  std::vector<engine::Ref<engine::Material>> copies;
  const int id = DissolvePropertyId();
  if (engine::GameObject* live = target.Get()) {
    for (engine::Renderer* renderer : live->GetComponentsInChildren<engine::Renderer>(false)) {
      std::vector<engine::Ref<engine::Material>> slots = renderer->SharedMaterials();
      // Each material is copied before the fade, as writing to the shared one would dissolve other
      // objects that use it. Empty slots stay empty, so the slot order is kept.
      for (engine::Ref<engine::Material>& slot : slots) {
        const engine::Material* source = slot.Get();
        if (source == nullptr) continue;
        engine::Material* copy = engine::Material::Instantiate(*source);
        copy->SetFloat(id, 0.0f);
        copies.emplace_back(copy);
        slot = copy;
      }
      renderer->SetSharedMaterials(std::move(slots));
    }
  }
  co_await engine::NextFrame();
  for (;;) {
    timer -= engine::Time::UnscaledDeltaTime();
    // Something else may have destroyed the target during the wait; the loop then ends early, and
    // the copies are still released below.
    if (!target.IsAlive()) break;
    for (const auto& copy : copies) {
      // The value rises as the timer falls: 0.25 seconds left gives 0.75, and a last frame that
      // overshoots to -0.01 gives 1.01.
      if (engine::Material* live = copy.Get()) live->SetFloat(id, 1.0f - timer);
    }
    if (!(timer > 0.0f)) {
      engine::Runtime::Current().Destroy(target.Get());
      break;
    }
    co_await engine::NextFrame();
  }
  // Both ways out of the loop arrive here, since the copies belong to this coroutine and not to
  // the target.
  for (const auto& copy : copies) engine::Material::Destroy(copy.Get());
}

// --- MarkerKind1 ---

void MarkerKind1::OnTriggered() {
  // The effect uses the marker's exact position, while the clearing uses the cell that contains
  // it.
  const engine::Vector3 position = GetTransform().Position();
  // Reveals the cell: nothing on it is destroyed.
  HexGridRegistry::ClearCell(HexGridRegistry::WorldToCellPacked(position), false);
  RenderEffectDriver::TriggerAt(position, kEffectSize);
}

// --- MarkerKind2 ---

void MarkerKind2::OnTriggered() {
  CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) return;
  // The camera aims 50 units towards negative z from the marker: a marker at z 200 gives a target
  // at z 150.
  const engine::Vector3 target = GetTransform().Position() - engine::Vector3{0.0f, 0.0f, kTargetOffsetZ};
  rig->FocusOn(target, true, kFocusDistance, true, kHoldSeconds, true);
}

}  // namespace gamecore
