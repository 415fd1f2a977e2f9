// MapManager: rebuilding a board from saved content (groups, objects, tiles, marker cells).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/tile_marker.h"

namespace gamecore {
namespace {

}  // namespace

// Rebuilds a board from saved content in a fixed order: groups, objects, tiles, then marker cells.
// Groups are registered first so that each object can find its own by id. Restored tiles are
// handed to a relink coroutine, after which the tiles in the registry are paired with the objects
// on their cells, and last the marker cells extend the bounding box. Records that cannot be turned
// into an object or tile yield null and are left out, while the rest of the load goes on.
void MapManager::LoadBoardContent(BoardContent content) {
  BoardObjectGroup::Reset();
  for (const GroupRecord& record : content.groups) GroupFromRecord(record);
  for (const PlacedObjectRecord& record : content.objects) PlaceObjectFromRecord(record);

  if (!content.tiles.empty()) {
    TileList restored;
    for (const TileSaveRecord& record : content.tiles) {
      if (HexTile* tile = RestoreTileFromRecord(record)) restored.emplace_back(tile);
    }
    StartCoroutine(PlacementController::RelinkTilesRoutine(restored));
  }

  // A copy of the registry's list, so the loop stays valid if OnTilePlaced changes the registry;
  // the refs then read as null for tiles destroyed on the way. It covers all registered tiles, not
  // just those restored above.
  const std::vector<engine::Ref<HexTile>> tiles(HexGridRegistry::GetTiles().begin(), HexGridRegistry::GetTiles().end());
  for (const auto& ref : tiles) {
    HexTile* tile = ref.Get();
    if (tile == nullptr) continue;
    if (BoardObject* object = HexGridRegistry::ObjectAt(tile->Cell()).Get()) object->OnTilePlaced(tile);
  }

  for (const HexCell cell : content.markerCells) ExtendBounds(cell);
}

MapManager::GroupPtr MapManager::GroupFromRecord(const GroupRecord& record) {
  auto group = std::make_shared<BoardObjectGroup>();
  group->FromRecord(record);
  group->RefreshName();
  BoardObjectGroup::Register(group);
  return group;
}

BoardObject* MapManager::PlaceObjectFromRecord(const PlacedObjectRecord& record) {
  const HexCell cell{record.x, record.y};
  const engine::PrefabRef prefab = ObjectPrefabForKind(record.kind);
  engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
  position.y = kMemberHeight;
  engine::GameObject* instance = engine::Instantiate(prefab, position, engine::Quaternion::Euler(0.0f, record.angle, 0.0f));
  BoardObject* object = instance != nullptr ? instance->GetComponent<BoardObject>() : nullptr;
  if (object == nullptr) {
    // An instance without a board object is destroyed here, otherwise it would stay in the scene
    // with no group or cell pointing to it.
    if (instance != nullptr) engine::Runtime::Current().Destroy(instance);
    engine::Debug::LogWarning("MapManager: a saved board object had no prefab with a board object and was skipped",
                              this);
    return nullptr;
  }
  object->showIndicator = record.showIndicator;
  object->variant = record.variant;
  object->ApplyVariant();

  // For an id that no group record supplied this is a fresh, unregistered group, so it takes its
  // prefab from this object and is registered below.
  GroupPtr group = FindGroupById(record.groupId);
  if (!group->prefab.IsValid()) group->prefab = prefab;
  group->RefreshName();
  group->AddMember(object);
  BoardObjectGroup::Register(group);

  if (!record.messageKey.empty()) instance->AddComponent<BoardObjectMessage>()->messageKey = record.messageKey;
  HexGridRegistry::SetObjectAt(cell, object);
  if (record.trigger.value > 0) instance->AddComponent<ProximityEventTrigger>()->SetState(record.trigger);
  if (record.markers) {
    for (const ObjectMarkerEntry& entry : *record.markers) {
      if (MarkerBase* marker = MarkerBase::AddMarker(*instance, entry.markerKind)) marker->FromRecord(entry);
    }
  }
  // Runs last because the object must already sit in its group and on its cell when neighbouring
  // groups are compared.
  MergeAdjacentGroups(cell);
  return object;
}

HexTile* MapManager::RestoreTileFromRecord(const TileSaveRecord& record) {
  // Only active tiles widen the box, and they do so even when the restore below ends in null.
  if (record.active) GrowBox({record.x, record.y});
  TileFactory* factory = TileFactory::Instance();
  if (record.kind == 6) {
    const std::int32_t piece = record.building.pieceIndex;
    // The index comes from saved data and is checked before it selects one of the six pieces: 0 to
    // 5 pass, 6 or -1 drops the tile.
    if (piece < 0 || piece >= static_cast<std::int32_t>(complexPieces.size())) return nullptr;
    engine::GameObject* instance = engine::Instantiate(complexPieces[static_cast<std::size_t>(piece)]);
    HexTile* tile = instance != nullptr ? instance->GetComponent<HexTile>() : nullptr;
    if (tile == nullptr) return nullptr;
    tile->RestoreFromRecord(record);
    if (factory != nullptr) factory->SetupTileVisuals(*tile);
    return tile;
  }
  // Power tiles pick their prefab by the saved power kind and, like building pieces, can be
  // restored without a tile factory; the remaining kinds need one.
  if (record.kind == 8) {
    const engine::PrefabRef prefab = PowerPrefabForKind(record.power.kind);
    if (!prefab.IsValid()) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab);
    HexTile* tile = instance != nullptr ? instance->GetComponent<HexTile>() : nullptr;
    if (tile == nullptr) return nullptr;
    tile->RestoreFromRecord(record);
    return tile;
  }
  if (factory == nullptr) return nullptr;
  engine::GameObject* instance = factory->RestoreTile(record);
  return instance != nullptr ? instance->GetComponent<HexTile>() : nullptr;
}

}  // namespace gamecore
