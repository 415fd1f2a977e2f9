// The level editor's held piece: building it for the selected palette item, the three hooks the
// placement controller's commit calls, and the rebuild one frame after a placement.
#include <cmath>
#include <memory>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_a.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {

namespace names = editor_names;

namespace {

// Spawns the piece that selectedItem asks for, hands it to the placement controller and turns it
// to a given rotation. When a piece lands, a hook clears what it displaces, marks the layout dirty
// and calls StartDeferredRefresh, whose coroutine builds the next piece with the same rotation a
// frame later. singlePreview and groupPreview refer to the carried piece, and a rebuild destroys
// whatever they still point at, so they must be emptied once a piece belongs to the board.
// previewGeneration_ counts rebuilds, which lets a waiting coroutine see that another rebuild came
// first.
void DestroyObject(engine::GameObject* object) {
  if (object != nullptr) engine::Runtime::Current().Destroy(object);
}

// A piece that leaves the board takes its trigger (and the trigger's markers) with it first, so
// the remaining numbers stay contiguous.
void RemovePiece(engine::GameObject& object) {
  if (auto* trigger = object.GetComponent<ProximityEventTrigger>()) CellInspectorSection::RemoveTrigger(trigger);
  DestroyObject(&object);
}

// The heading about the vertical axis in [0, 360).
float HeadingOf(const engine::Quaternion& rotation) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270; 450
  // becomes 90.
  float y = std::fmod(rotation.EulerAngles().y, 360.0f);
  if (y < 0.0f) y += 360.0f;
  return y;
}

// The distance of two headings around the circle.
float HeadingDistance(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  // The shorter way round: 359.5 against 0.5 gives d = 359, and the result is 1.
  return std::fmin(d, 360.0f - d);
}

// RebuildCursorPreview asks this twice: to pick the object branch, and to keep TakeTile from being
// called on a piece that HoldObject already has.
bool IsObjectItem(std::int32_t item) {
  return (item >= 0 && item <= 6) || (item >= 400 && item <= 410) || (item >= 500 && item <= 505);
}

}  // namespace

engine::PrefabRef LevelEditorController::ObjectPrefabFor(std::int32_t item) const {
  // The two arrays run in parallel: the position of an id in kObjectPrefabItems is its slot in
  // objectPrefabs, so both must keep the same order. An id that is not listed gives an empty
  // reference.
  for (std::size_t i = 0; i < names::kObjectPrefabItems.size(); ++i) {
    if (names::kObjectPrefabItems[i] == item) return objectPrefabs[i];
  }
  return {};
}

engine::GameObject* LevelEditorController::InstantiateObjectPreview(engine::PrefabRef prefab) {
  if (!prefab.IsValid()) return nullptr;
  engine::GameObject* instance = engine::Instantiate(prefab);
  if (instance == nullptr) return nullptr;
  if (BoardObject* object = instance->GetComponent<BoardObject>()) {
    // Each preview starts with a group of its own. SnapToHexGrid later finds it through
    // object->group, adds the object and lets the map merge it with its neighbours.
    auto group = std::make_shared<BoardObjectGroup>();
    group->prefab = prefab;
    group->name.clear();
    BoardObjectGroup::Register(group);
    object->group = group;  // a member only once it is snapped onto its cell
  }
  return instance;
}

engine::GameObject* LevelEditorController::InstantiateGroupTile(engine::PrefabRef prefab, int x, int y) {
  if (!prefab.IsValid()) return nullptr;
  engine::GameObject* instance = engine::Instantiate(prefab);
  if (instance == nullptr) return nullptr;
  // The cell is an offset from the group's centre at (0, 0), not yet a place on the board.
  if (HexTile* tile = instance->GetComponent<HexTile>()) tile->SetCell({x, y});
  return instance;
}

void LevelEditorController::RebuildCursorPreview(engine::Quaternion rotation) {
  // Counted before anything else, so a RefreshPaletteLater still waiting from an earlier placement
  // finds a different number and ends.
  ++previewGeneration_;
  // After a placement both references are already empty, so this destroys only a piece that was
  // still being carried.
  DestroyObject(singlePreview.Get());
  singlePreview = nullptr;
  for (const auto& member : groupPreview) DestroyObject(member.Get());
  groupPreview.clear();

  PlacementController* placement = PlacementController::Instance();
  TileFactory* factory = TileFactory::Instance();
  const std::int32_t item = selectedItem;
  engine::GameObject* piece = nullptr;
  if (IsObjectItem(item)) {
    piece = InstantiateObjectPreview(ObjectPrefabFor(item));
    if (piece != nullptr && placement != nullptr) placement->HoldObject(*piece);
  } else if (item >= 100 && item <= 112 && factory != nullptr) {
    // The item id less 100 is the pattern's index: 100 reads entry 0 and 112 reads entry 12.
    const auto& kinds = PlacementFitIndex::Patterns().at(static_cast<std::size_t>(item - 100)).kinds;
    piece = factory->SpawnTile(2, SidePatternArg(kinds.begin(), kinds.end()));
  } else if (item == 200 && factory != nullptr) {
    piece = factory->SpawnTile(3, SidePatternArg(6, 0));
  } else if ((item == 300 || item == 301) && factory != nullptr) {
    // The factory's own kind-5 and kind-7 steps (active; sides drawn with mode 4), then the
    // kind, the visuals and the spawn routine.
    const engine::PrefabRef prefab = item == 300 ? factory->kind5Prefab : factory->tilePrefab;
    engine::GameObject* instance = prefab.IsValid() ? engine::Instantiate(prefab) : nullptr;
    if (instance != nullptr) piece = factory->SetupSpawnedTile(instance, item == 300 ? 5 : 7, 4, {});
  } else if (item == 302 && factory != nullptr) {
    piece = factory->SpawnTile(8);
  } else if (item == names::kGroupItem) {
    if (MapManager* map = MapManager::Instance()) {
      const std::vector<HexCell> around = HexTile::RotatedNeighbourCellsXY(0, 0, engine::Quaternion::Identity());
      // Tiles 1 to 5 stand NE, E, SE, SW, NW of the centre; W stays empty.
      static constexpr std::size_t kSlots[5] = {2, 3, 4, 5, 1};
      std::vector<engine::GameObject*> objects;
      for (std::size_t i = 0; i < map->complexPieces.size(); ++i) {
        // The cell follows from i, not from how many tiles were built: piece 1 takes around[2] and
        // piece 5 takes around[1]. A piece that fails to spawn therefore leaves a gap and does not
        // shift the others.
        const HexCell cell = i == 0 ? HexCell{0, 0} : around[kSlots[i - 1]];
        engine::GameObject* tileObject = InstantiateGroupTile(map->complexPieces[i], cell.x, cell.y);
        if (tileObject == nullptr) continue;
        groupPreview.emplace_back(tileObject);
        objects.push_back(tileObject);
      }
      if (placement != nullptr && !objects.empty()) placement->HoldTileGroup(objects);
    }
  }
  // Only single tiles go through here. Objects were handed over in their own branch, and a tile
  // group leaves piece null.
  if (piece != nullptr && !IsObjectItem(item) && placement != nullptr) placement->TakeTile(piece);
  if (piece != nullptr) singlePreview = piece;

  if (engine::GameObject* single = singlePreview.Get()) {
    // A single piece can take the rotation directly. A group has to be turned by the placement
    // controller, as its tiles also change places around the centre.
    single->GetTransform().SetRotation(rotation);
  } else if (!groupPreview.empty()) {
    float wanted = rotation.EulerAngles().y;
    // Euler angles may come back negative: -60 becomes 300, the range that HeadingOf uses.
    if (wanted < 0.0f) wanted += 360.0f;
    SetGroupHeading(wanted);
  }
}

// Turns the held group one step at a time until its first tile, which stands for the whole group,
// is within one degree of the wanted heading. If none of the six positions fits, the sixth step
// brings the group back to where it began.
void LevelEditorController::SetGroupHeading(float wanted) {
  PlacementController* placement = PlacementController::Instance();
  if (placement == nullptr) return;
  // Headings compare around the circle (359.99 meets 0); six steps make a full turn.
  for (int step = 0; step < 6; ++step) {
    const engine::GameObject* first = groupPreview.empty() ? nullptr : groupPreview.front().Get();
    if (first == nullptr) return;
    if (HeadingDistance(wanted, HeadingOf(first->GetTransform().Rotation())) < 1.0f) return;
    placement->RotateHeldGroup(1);
  }
}

// --- hooks ---

void LevelEditorController::ReplaceCellObject(HexTile* tile) {
  if (tile == nullptr) return;
  const HexCell cell = tile->Cell();
  HexTile* previous = HexGridRegistry::TileAt(cell).Get();
  // The registry may already name the new tile for this cell, so it is compared first; otherwise
  // the piece just placed would be removed.
  if (previous != nullptr && previous != tile) RemovePiece(previous->GetGameObject());
  if (tile->kind == 5) {
    // The object is looked up before its entry is removed, since the registry can't give it
    // afterwards. A kind-5 tile thus leaves no board object on its cell.
    BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
    HexGridRegistry::RemoveObjectAt(cell);
    if (object != nullptr) RemovePiece(object->GetGameObject());
  }
  SetDirty();
  StartDeferredRefresh(tile->GetTransform().Rotation());
}

void LevelEditorController::SnapToHexGrid(BoardObject* object) {
  if (object == nullptr) return;
  engine::Transform& transform = object->GetTransform();
  const engine::Vector3 p = transform.Position();
  const HexCell cell = HexGridRegistry::WorldToCellPacked(p);
  // Only the height is forced; x and z stay as the piece was dropped.
  transform.SetPosition({p.x, names::kObjectHeight, p.z});
  // Looked up before SetObjectAt puts the new object on the cell, or the old one could no longer
  // be found and removed.
  BoardObject* previous = HexGridRegistry::ObjectAt(cell).Get();
  if (previous != nullptr && previous != object) RemovePiece(previous->GetGameObject());
  HexGridRegistry::SetObjectAt(cell, object);
  // The markers are refreshed after the object is registered, so a lookup of this cell already
  // finds it. The casts leave an object alone if its class does not match its kind.
  if (object->kind == 2) {
    if (auto* b = dynamic_cast<BoardObjectB*>(object)) b->RefreshNeighbourMarkers();
  } else if (object->kind == 3) {
    if (auto* a = dynamic_cast<BoardObjectA*>(object)) a->RefreshNeighbourMarkers();
  }
  // The object joins its group before the merge, so the merge does not meet a group that still
  // lacks its member.
  if (object->group != nullptr) object->group->AddMember(object);
  if (MapManager* map = MapManager::Instance()) map->MergeAdjacentGroups(cell);
  SetDirty();
  StartDeferredRefresh(transform.Rotation());
}

void LevelEditorController::PlaceDroppedGroup(const std::vector<engine::Ref<HexTile>>& tiles) {
  // Whole groups of six, counted from zero: 6 registered buildings give level 0, 12 give level 1.
  // The count has to include the buildings just dropped.
  const std::int32_t level = static_cast<std::int32_t>(BoostBuilding::Registry().size()) / 6 - 1;
  for (const auto& member : tiles) {
    HexTile* tile = member.Get();
    if (tile == nullptr) continue;
    if (auto* building = tile->GetGameObject().GetComponentInChildren<BoostBuilding>(true)) {
      building->level = level;
      // Called after the level is set, so the bonus is worked out from the new level.
      building->UpdateBonusPercent();
    }
  }
  SetDirty();
  const HexTile* first = tiles.empty() ? nullptr : tiles.front().Get();
  StartDeferredRefresh(first != nullptr ? first->GetTransform().Rotation() : engine::Quaternion::Identity());
}

void LevelEditorController::StartDeferredRefresh(engine::Quaternion rotation) {
  // The placed piece belongs to the board from now on: nothing may destroy it as a preview.
  singlePreview = nullptr;
  groupPreview.clear();
  StartCoroutine(RefreshPaletteLater(rotation));
}

engine::Coroutine LevelEditorController::RefreshPaletteLater(engine::Quaternion rotation) {
  // Read before the wait and compared after it: if it was 7 here and a palette change made it 8,
  // the newer piece stays and this coroutine ends.
  const std::uint64_t generation = previewGeneration_;
  co_await engine::NextFrame();
  // A palette change in between already built the next piece.
  if (generation != previewGeneration_) co_return;
  // Emptied once more, so that the rebuild below has nothing to destroy.
  singlePreview = nullptr;
  groupPreview.clear();
  RebuildCursorPreview(rotation);
}

}  // namespace gamecore
