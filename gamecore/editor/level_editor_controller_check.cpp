// The level editor's questions about the pointed cell, its erase and its check of the layout.
#include <memory>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_a.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"

namespace gamecore {

namespace {

bool GameplayOnTop() { return InputContextStack::GetCurrent() == InputContext::Gameplay; }

// A held tile is the cursor's preview and not part of the layout, so it is treated like no tile at
// all.
bool IsBoardTile(HexTile* tile) { return tile != nullptr && !HexTile::IsHeld(tile); }

// Live boost buildings on tiles that are not held.
int BoostCount() {
  int count = 0;
  for (const auto& entry : BoostBuilding::Registry()) {
    BoostBuilding* building = entry.Get();
    if (building == nullptr) continue;
    HexTile* tile = building->GetGameObject().GetComponentInParent<HexTile>();
    // A building without a parent tile counts too; only those on a held tile are left out.
    if (tile == nullptr || !HexTile::IsHeld(tile)) ++count;
  }
  return count;
}

int StartTileCount() {
  int count = 0;
  for (const auto& entry : HexGridRegistry::GetTiles()) {
    const HexTile* tile = entry.Get();
    // The held test keeps a start tile that is still on the cursor from satisfying CheckLevel.
    if (tile != nullptr && tile->kind == 5 && !HexTile::IsHeld(entry)) ++count;
  }
  return count;
}

// Compares every side of one tile with every side of the other, whatever their position or
// rotation: kinds {1, 4} and {4, 6} match through 4. Missing edges are skipped, so a tile without
// edges matches nothing.
bool ShareASideKind(const HexTile& a, const HexTile& b) {
  for (const auto& first : a.edges) {
    const TileEdge* x = first.Get();
    if (x == nullptr) continue;
    for (const auto& second : b.edges) {
      const TileEdge* y = second.Get();
      if (y != nullptr && x->kind == y->kind) return true;
    }
  }
  return false;
}

// A fresh ground piece on the cell in a new group of its own.
void PutGroundPiece(HexCell cell) {
  MapManager* map = MapManager::Instance();
  // Tested before the group is made, so a failure leaves no empty group registered.
  if (map == nullptr || !map->groundEntry.prefab.IsValid()) return;
  auto group = std::make_shared<BoardObjectGroup>();
  group->prefab = map->groundEntry.prefab;
  BoardObjectGroup::Register(group);
  map->PlaceGroupMember(*group, cell);
}

}  // namespace

bool LevelEditorController::CanErase(HexTile* tile, BoardObject* object) {
  if (!GameplayOnTop()) return false;
  if (IsBoardTile(tile)) return true;
  // Reached with no tile or a held one. An object of kind 0 cannot be erased.
  return object != nullptr && object->kind != 0;
}

bool LevelEditorController::CanEditSides(HexTile* tile) {
  // The null test inside IsBoardTile has to come first, as the kind is read right after it.
  return IsBoardTile(tile) && tile->kind != 6 && tile->kind != 8;
}

// Decides both the prompt's label in Update and whether the inspect row opens a tile panel or the
// text panel.
bool LevelEditorController::HasCellInspector(HexTile* tile) {
  if (!GameplayOnTop() || !IsBoardTile(tile)) return false;
  const int kind = tile->kind;
  return kind == 2 || kind == 3 || kind == 6 || kind == 7 || kind == 8;
}

bool LevelEditorController::CanInspect(HexTile* tile, BoardObject* object) {
  if (HasCellInspector(tile)) return true;
  if (!GameplayOnTop()) return false;
  // Any object will do, even one of kind 0 that CanErase refuses. A board tile of kind 1 without
  // an object cannot be inspected.
  return object != nullptr;
}

bool LevelEditorController::HasObject(BoardObject* object) { return GameplayOnTop() && object != nullptr; }

// Looks the cell up and asks CanErase again, so it does not depend on the caller's pointers. A
// board tile goes before an object, and one call handles just one of them.
void LevelEditorController::EraseAtCell(HexCell cell) {
  HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (!CanErase(tile, object)) return;
  if (IsBoardTile(tile)) {
    // The kind is read before RemoveTile, after which the tile is not touched again.
    if (tile->kind == 5) PutGroundPiece(cell);
    LevelSettingsPanel::RemoveTile(tile);
    SetDirty();
    return;
  }
  // No null test is needed: CanErase passed without a board tile, so there is an object and its
  // kind is not 0.
  if (object->kind == 2) {
    if (auto* b = dynamic_cast<BoardObjectB*>(object)) b->RefreshNearbyObjects();
  } else if (object->kind == 3) {
    if (auto* a = dynamic_cast<BoardObjectA*>(object)) a->RefreshNearbyObjects();
  }
  if (auto* trigger = object->GetGameObject().GetComponent<ProximityEventTrigger>()) {
    CellInspectorSection::RemoveTrigger(trigger);
  }
  PutGroundPiece(cell);
  SetDirty();
}

// Problems are collected as bits, so the caller gets them together: no title and no thumbnail give
// 0x8 | 0x20 = 0x28. Without a session a default record is checked.
std::int32_t LevelEditorController::CheckLevel() {
  std::int32_t flags = 0;
  if (!TileDeck::CanKind2TileFit()) flags |= LevelProblem::NoKind2Fit;
  if (!TileDeck::CanKind3TileFit()) flags |= LevelProblem::NoKind3Fit;
  const SessionController* session = SessionController::Instance();
  const MapLayoutRecord layout = session != nullptr ? session->editedLayout : MapLayoutRecord();
  const bool bonus = layout.shape.expandingMap;
  const int boosts = BoostCount();
  if (layout.playMode == 0 && layout.goalType == 0) {
    if (!bonus && boosts == 0) flags |= LevelProblem::NoBoostBuilding;
    // An expanding map needs exactly six, so 5 and 7 are both reported; otherwise one is enough.
    if (bonus && boosts != 6) flags |= LevelProblem::BonusNeedsSixParts;
  }
  if (layout.textKeyA.empty()) flags |= LevelProblem::NoTitle;
  const LevelEditorController* editor = Instance();
  if (editor == nullptr || !editor->HasThumbnail()) flags |= LevelProblem::NoThumbnail;
  if (StartTileCount() == 0) flags |= LevelProblem::NoStartTile;
  std::int32_t done = 0;
  std::int32_t total = 0;
  Objective04::CountAttachmentTiles(done, total);
  // At least one attachment must still be open: 2 of 3 passes, 3 of 3 is reported, and so is a
  // layout with none.
  if (layout.playMode == 0 && layout.goalType == 2 && (done == total || total == 0)) {
    flags |= LevelProblem::NoOpenAttachment;
  }
  const auto list = Objective03::ListAttachmentTiles();
  if (layout.playMode == 1) {
    if (boosts > 0) flags |= LevelProblem::BoostInPlayMode1;
    if (!list.empty()) flags |= LevelProblem::AttachmentInPlayMode1;
    // The pair test below applies to play mode 0 only, so nothing is lost by leaving here.
    return flags;
  }
  if (layout.playMode == 0 && layout.goalType == 3) {
    // With a count other than two both pointers stay null, which is reported just like a pair
    // without a common side kind.
    const HexTile* a = list.size() == 2 ? list[0].Get() : nullptr;
    const HexTile* b = list.size() == 2 ? list[1].Get() : nullptr;
    if (a == nullptr || b == nullptr || !ShareASideKind(*a, *b)) flags |= LevelProblem::AttachmentPairUnmatched;
  }
  return flags;
}

}  // namespace gamecore
