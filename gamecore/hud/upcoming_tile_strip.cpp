// UpcomingTileStrip: pushing and shifting previews, placeholders and the lifeless copies.
#include "gamecore/hud/upcoming_tile_strip.h"

#include <stdexcept>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/core/tree_copy.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/presentation/components/tw_tile_visual_marker.h"

namespace gamecore {
namespace {

// Keeps a row of tile previews by parenting stripped copies under slot objects, with a slot's
// child count telling whether it is taken. PushTile frees room by shifting and then fills the
// first empty slot, while ResetSlots fills the slots past the visible ones so that a push cannot
// land there. Both build their copies through PutCopy. A missing slot object throws in either of
// them.
engine::GameObject& SlotAt(const std::vector<engine::Ref<engine::GameObject>>& slots, int index) {
  engine::GameObject* slot = slots.at(static_cast<std::size_t>(index)).Get();
  if (slot == nullptr) throw std::runtime_error("UpcomingTileStrip: a slot is missing");
  return *slot;
}

// Children from the last to the first (the list changes as they move).
std::vector<engine::GameObject*> ChildrenLastFirst(const engine::GameObject& slot) {
  const auto& children = slot.Children();
  return {children.rbegin(), children.rend()};
}

}  // namespace

UpcomingTileStrip* UpcomingTileStrip::Instance() { return engine::SceneInstance<UpcomingTileStrip>::Get(); }
void UpcomingTileStrip::Reset() { engine::SceneInstance<UpcomingTileStrip>::Reset(); }
void UpcomingTileStrip::Awake() { engine::SceneInstance<UpcomingTileStrip>::Claim(this); }
void UpcomingTileStrip::OnDestroy() { engine::SceneInstance<UpcomingTileStrip>::Release(this); }

void UpcomingTileStrip::PushTile(engine::GameObject* tile) {
  const int last = VisibleCount - 1;
  // With three visible slots showing A, B and C, pushing D removes A, moves B and C forward and
  // leaves slot 2 empty for D. With slot 2 still empty nothing shifts.
  if (last >= 0 && SlotAt(Slots, last).ChildCount() == 1) {
    engine::Runtime& runtime = engine::Runtime::Current();
    for (int i = 0; i <= last; ++i) {
      engine::GameObject& slot = SlotAt(Slots, i);
      for (engine::GameObject* child : ChildrenLastFirst(slot)) {
        // Detaching first lowers the slot's child count at once, without depending on when the
        // destruction takes place.
        child->GetTransform().SetParent(nullptr, true);
        runtime.Destroy(child);
      }
      // The last visible slot takes nothing from the one behind it, so the hidden placeholders
      // stay where they are and this slot ends up empty.
      if (i == last || static_cast<std::size_t>(i + 1) >= Slots.size()) continue;
      engine::GameObject& next = SlotAt(Slots, i + 1);
      for (engine::GameObject* child : ChildrenLastFirst(next)) {
        child->GetTransform().SetParent(&slot.GetTransform(), true);
        // The reparenting is asked to keep the world pose, so the local offset and rotation are
        // cleared to bring the preview to its new slot.
        child->GetTransform().SetLocalPosition({});
        child->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
      }
    }
  }
  // Checked after the shift, so a push with no tile still moves a full row forward and leaves its
  // last visible slot empty.
  if (tile == nullptr || tile->IsPendingDestroy()) return;
  for (std::size_t i = 0; i < Slots.size(); ++i) {
    engine::GameObject& slot = SlotAt(Slots, static_cast<int>(i));
    if (slot.ChildCount() != 0) continue;
    PutCopy(*tile, slot);
    return;
  }
}

void UpcomingTileStrip::ResetSlots() {
  const TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr || !factory->tilePrefab.IsValid()) throw std::runtime_error("UpcomingTileStrip: no shared tile prefab");
  // The prefab is built once under an inactive holder, so none of its parts wakes, and copied
  // from there like a live tile.
  engine::GameObject* holder = engine::GameObject::Create("Placeholder Source");
  holder->SetActive(false);
  engine::GameObject* source = engine::Instantiate(factory->tilePrefab, holder);
  // A negative VisibleCount is raised to 0 before the cast, which would otherwise turn it into a
  // huge index and skip the loop.
  for (std::size_t i = static_cast<std::size_t>(std::max(0, VisibleCount)); i < Slots.size(); ++i) {
    engine::GameObject& slot = SlotAt(Slots, static_cast<int>(i));
    if (source != nullptr) PutCopy(*source, slot);
    slot.SetActive(false);
  }
  // The copies hang under the slots, not the holder, so they outlive it and the source tile.
  engine::Runtime::Current().DestroyImmediate(holder);
}

void UpcomingTileStrip::PutCopy(const engine::GameObject& source, engine::GameObject& slot) {
  engine::TreeCopy copier;
  // The callback carries over both the renderer's own material list and its shared materials, so
  // the preview looks like its source.
  copier.Allow<engine::Renderer>([](const engine::Renderer& from, engine::Renderer& to) {
    to.materials = from.materials;
    to.SetSharedMaterials(from.SharedMaterials());
  });
  copier.Allow<TWTileVisualMarker>();
  if (const HexTile* tile = source.GetComponent<HexTile>()) {
    // The goal slot's object is skipped with its branch only when it is separate from the tile's;
    // skipping the source itself would leave nothing to copy.
    if (const GoalSlot* goal = tile->goalSlot.Get(); goal != nullptr && &goal->GetGameObject() != &source) {
      copier.Skip(&goal->GetGameObject());
    }
  }
  engine::GameObject* copy = copier.Copy(source, &slot);
  copy->SetActive(true);
  if (auto* marker = copy->GetComponentInChildren<TWTileVisualMarker>(false)) {
    // Sets the marker's scale outright, so the source's own scale there does not matter.
    marker->GetTransform().SetLocalScale({kVisualScale, kVisualScale, kVisualScale});
  }
  copy->GetTransform().SetLocalPosition({});
  copy->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  const int layer = engine::Layers::NameToLayer(hud_names::kTilePreviewLayer);
  // A negative index means the layer name is unknown; the copy then keeps the layers it has.
  if (layer >= 0) SetLayerRecursive(*copy, layer);
}

// Walks the whole tree, because setting an object's layer here is done one object at a time.
void UpcomingTileStrip::SetLayerRecursive(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerRecursive(*object.Child(i), layer);
}

// The pointer belongs to the copy in the slot, and a shifting push destroys that copy, so fetch it
// again after each push.
engine::Transform* UpcomingTileStrip::HeldTileCopy() const {
  engine::GameObject* first = Slots.empty() ? nullptr : Slots.front().Get();
  if (first == nullptr || first->ChildCount() == 0) return nullptr;
  return &first->Child(0)->GetTransform();
}

}  // namespace gamecore
