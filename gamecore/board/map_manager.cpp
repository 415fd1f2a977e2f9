// MapManager: instance, settings, the bounding box and the inside-map test, cell cover, the
// level-start routine, prefab lookups and the object groups on cells.
#include "gamecore/board/map_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/waits.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/presentation/highlight_group_toggle.h"

namespace gamecore {
namespace {

// Runs the board of a level: it takes over the layout's settings, keeps the bounding box, looks up
// prefabs and grows groups of board objects over cells. BeginLevel copies the settings, then its
// routine sets the box, awaits generation and clears markers around the active tiles. CreateGroup
// places members one at a time, and each placement updates HexGridRegistry, may merge touching
// groups and may widen the box. The box is shared with fit-index workers, and the busy flag is
// shared by all callers in the process.
bool& Busy() {
  static bool busy = false;  // level-start work is running
  return busy;
}

// Clears the busy flag when the level-start routine ends, also when it is stopped early (its
// host destroyed), so no caller waits for ever.
struct BusyScope {
  // The flag is a plain bool and not a count, so the end of one scope clears it whatever else has
  // set it.
  BusyScope() { Busy() = true; }
  ~BusyScope() { Busy() = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// Fit-index workers read the box through IsInside: every write of it waits for their job first.
void CompleteFitWork() { PlacementFitIndex::CompletePending(); }

template <class T>
bool AddUnique(std::vector<T>& list, const T& value) {
  // The linear search keeps the list in insertion order and needs nothing but equality from T.
  if (std::find(list.begin(), list.end(), value) != list.end()) return false;
  list.push_back(value);
  return true;
}

}  // namespace

MapManager* MapManager::Instance() { return engine::SceneInstance<MapManager>::Get(); }

void MapManager::Awake() { engine::SceneInstance<MapManager>::Claim(this); }

void MapManager::OnDestroy() { engine::SceneInstance<MapManager>::Release(this); }

// ---------------------------------------------------------------------------------------------
// Settings, box and level start

void MapManager::CopyLayoutSettings() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  // A missing store and a missing record end alike. BeginLevel does not hear of it and starts its
  // routine with the values already held.
  if (record == nullptr) {
    engine::Debug::LogWarning("MapManager: no current level record; the board settings stay as they are", this);
    return;
  }
  const MapShape& shape = record->layout.shape;
  halfSize = shape.halfSize;
  expandingMap = shape.expandingMap;
  generation.powerTileSpecs = shape.setupA;
  generation.complexSpecs = shape.setupB;
  generation.kind7Specs = shape.setupC;
  generation.objectGroupSpecs = shape.setupD;
}

void MapManager::BeginLevel() {
  // The copy comes before the routine, which reads halfSize and generation once a frame has
  // passed.
  CopyLayoutSettings();
  StartCoroutine(BeginLevelRoutine());
}

engine::Coroutine MapManager::BeginLevelRoutine() {
  // The scope lives in the coroutine's frame, so the flag stays set across both awaits below.
  BusyScope busy;
  co_await engine::NextFrame();
  // Discards growth from an earlier level. Both ends count, so a halfSize of 3 gives -3 to 3,
  // seven values on each axis.
  SetBox(-halfSize, halfSize, -halfSize, halfSize);
  auto generate = GenerateMapRoutine(generation);
  co_await generate;
  // The walk uses a copy of the references, so changes to the registry during the loop cannot
  // invalidate its iterators; tiles that have died show up as null.
  std::vector<engine::Ref<HexTile>> tiles(HexGridRegistry::GetTiles().begin(), HexGridRegistry::GetTiles().end());
  for (const auto& ref : tiles) {
    HexTile* tile = ref.Get();
    if (tile != nullptr && tile->IsActive()) tile->ClearMarkersAround();
  }
}

void MapManager::SetBox(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
  // The wait has to precede the first write, or a worker could test a cell against a mix of old
  // and new bounds.
  CompleteFitWork();
  minX = x0;
  maxX = x1;
  minY = y0;
  maxY = y1;
}

void MapManager::GrowBox(HexCell cell) {
  // A cell already covered returns before SetBox, which spares the wait for the fit-index job.
  if (minX <= cell.x && cell.x <= maxX && minY <= cell.y && cell.y <= maxY) return;
  // Widens just the sides that the cell passes. With both axes at -3 to 3, cell (5, 1) gives x -3
  // to 5 and leaves y unchanged.
  SetBox(std::min(minX, cell.x), std::max(maxX, cell.x), std::min(minY, cell.y), std::max(maxY, cell.y));
}

void MapManager::ExtendBounds(HexCell cell) {
  const SessionController* session = SessionController::Instance();
  // During editing IsInside works from the edited layout's half size, so neither marker nor box
  // growth is needed.
  if (session != nullptr && session->IsEditing()) return;
  // A live marker shows that this cell has been handled, which makes repeated calls harmless and
  // keeps one marker per cell.
  if (HexGridRegistry::MarkerAt(cell).IsAlive()) return;
  engine::GameObject* marker = engine::Instantiate(markerPrefab, HexGridRegistry::CellToWorld(cell),
                                                   engine::Quaternion::Identity());
  HexGridRegistry::SetMarkerAt(cell, marker);
  if (BoardObject* object = HexGridRegistry::ObjectAt(cell).Get()) {
    if (auto* toggle = object->GetComponent<HighlightGroupToggle>()) toggle->Hide();
  }
  if (HexTile* tile = HexGridRegistry::TileAt(cell).Get()) {
    if (auto* toggle = tile->GetComponent<HighlightGroupToggle>()) toggle->Hide();
  }
  GrowBox(cell);
}

// Has two sources for the bounds: the edited layout during editing, the box otherwise. Both count
// their edges as inside.
bool MapManager::IsInside(int x, int y) const {
  const SessionController* session = SessionController::Instance();
  if (session != nullptr && session->IsEditing()) {
    // Read in place: fit-index workers ask this, and a layout copy would race the editor.
    const std::int32_t n = session->editedLayout.shape.halfSize;
    return -n <= x && x <= n && -n <= y && y <= n;
  }
  return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

bool MapManager::IsBusy() {
  if (Busy()) return true;
  const TileFactory* factory = TileFactory::Instance();
  // Without a factory nothing can be spawning, so the flag alone decides.
  return factory != nullptr && factory->IsSpawning();
}

// Writes the same flag as BusyScope; a level-start routine that ends later clears a true set here.
void MapManager::SetBusy(bool busy) { Busy() = busy; }

// ---------------------------------------------------------------------------------------------
// Prefab lookups

const MapManager::PrefabProbe& MapManager::Probe(engine::PrefabRef prefab) const {
  // Results are cached by prefab id, so the costly trial copy is made once per prefab and not on
  // each lookup.
  auto found = probes_.find(prefab.Id());
  if (found != probes_.end()) return found->second;
  PrefabProbe probe;
  if (prefab.IsValid()) {
    // A copy under an inactive holder runs none of its hooks; it is gone again at once.
    engine::GameObject* holder = engine::GameObject::Create("Prefab probe");
    holder->SetActive(false);
    if (engine::GameObject* copy = engine::Instantiate(prefab, holder)) {
      // The board object is looked for on the copy's root, while the power may sit on a child.
      if (const auto* object = copy->GetComponent<BoardObject>()) {
        probe.hasObject = true;
        probe.objectKind = object->kind;
      }
      if (const auto* power = copy->GetComponentInChildren<TilePowerBase>(true)) {
        probe.hasPower = true;
        probe.powerKind = power->GetKind();
      }
    }
    // The probe must hold plain values by now, since the components it read from go away with the
    // holder.
    engine::Runtime::Current().DestroyImmediate(holder);
  }
  // An empty result is stored too, so an invalid prefab or one with neither component is not
  // probed again.
  return probes_.emplace(prefab.Id(), probe).first->second;
}

// The first match in list order wins. The pointer leads into objectEntries, so it should not be
// kept across a change of that list.
const ObjectPrefabEntry* MapManager::FirstObjectEntryOfKind(std::int32_t kind) const {
  for (const ObjectPrefabEntry& entry : objectEntries) {
    const PrefabProbe& probe = Probe(entry.prefab);
    if (probe.hasObject && probe.objectKind == kind) return &entry;
  }
  return nullptr;
}

engine::PrefabRef MapManager::ObjectPrefabOfKind(std::int32_t kind) const {
  for (const ObjectPrefabEntry& entry : objectEntries) {
    const PrefabProbe& probe = Probe(entry.prefab);
    if (probe.hasObject && probe.objectKind == kind) return entry.prefab;
  }
  return {};
}

engine::PrefabRef MapManager::PowerPrefabForKind(std::int32_t powerKind) const {
  for (const TilePrefabEntry& entry : tileEntries) {
    const PrefabProbe& probe = Probe(entry.prefab);
    if (probe.hasPower && probe.powerKind == powerKind) return entry.prefab;
  }
  return {};
}

engine::PrefabRef MapManager::ObjectPrefabForKind(std::int32_t kind) const {
  const engine::PrefabRef prefab = ObjectPrefabOfKind(kind);
  // The filler stands in when no entry matches; ObjectPrefabOfKind itself returns an invalid
  // reference instead, which lets its callers tell the cases apart.
  return prefab.IsValid() ? prefab : fillerPrefab;
}

engine::PrefabRef MapManager::PowerTilePrefabFor(const MapManager& manager, const PowerTileSpec& placement) {
  return manager.PowerPrefabForKind(placement.powerKind);
}

engine::PrefabRef MapManager::ObjectPrefabFor(const MapManager& manager, const ObjectGroupSpec& placement) {
  return manager.ObjectPrefabOfKind(placement.objectKind);
}

// ---------------------------------------------------------------------------------------------
// Object groups on cells

MapManager::GroupPtr MapManager::CreateGroup(engine::PrefabRef prefab, int count, HexCell cell, int filter) {
  auto group = std::make_shared<BoardObjectGroup>();
  group->prefab = prefab;
  group->RefreshName();
  BoardObjectGroup::Register(group);
  // The first cell is taken as given: filter is not applied to it, and a count of 0 or less still
  // places this member.
  PlaceGroupMember(*group, cell);
  if (count > 1) {
    int placed = 1;
    HexCell next;
    // Each round searches around all present members, so the group can spread from any of them.
    // With a count of 3 the loop places two more; it ends sooner when no cell is left, so the
    // group may stay smaller than asked.
    while (FindFreeCellNear(*group, filter, next)) {
      PlaceGroupMember(*group, next);
      if (++placed >= count) break;
    }
  }
  return group;
}

// Gives a random allowed cell next to a live member. On false, cell is (0, 0), which is also a
// real cell, so the result must be tested.
bool MapManager::FindFreeCellNear(const BoardObjectGroup& group, int filter, HexCell& cell) const {
  cell = {0, 0};
  std::vector<HexCell> candidates;
  std::vector<HexCell> own;
  for (const auto& member : group.members) {
    const BoardObject* live = member.Get();
    if (live == nullptr) continue;
    const HexCell at = HexGridRegistry::WorldToCellPacked(live->GetTransform().Position());
    own.push_back(at);
    for (const HexCell neighbour : at.Neighbours()) AddCellIfAllowed(neighbour, filter, candidates);
  }
  // Own cells would replace a member of the same group. Thicket cells are dropped here whatever
  // filter says, even with kAllowObjects.
  std::erase_if(candidates, [&](HexCell c) {
    if (std::find(own.begin(), own.end(), c) != own.end()) return true;
    const BoardObject* object = HexGridRegistry::ObjectAt(c).Get();
    return object != nullptr && object->kind == ToInt(BoardObjectKind::Thicket);
  });
  if (candidates.empty()) return false;
  // Candidates hold each cell once, so one that touches several members is no likelier to be drawn
  // than the others.
  CollectionExtensions::Shuffle(candidates);
  cell = candidates.front();
  return true;
}

// Tests run from the box to the neighbours, and a cell must pass them all. Most flags lift a
// restriction; kRefuseObjects adds one.
void MapManager::AddCellIfAllowed(HexCell cell, int filter, std::vector<HexCell>& cells) const {
  if (!IsInside(cell) && (filter & kAllowOutside) == 0) return;
  const HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  if (tile != nullptr && (filter & kAllowTiles) == 0) return;
  // A kind 6 tile needs two flags, since kAllowTiles was already required above.
  if (tile != nullptr && tile->kind == 6 && (filter & kAllowKind6Tiles) == 0) return;
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  // Objects of kind 0 pass without kAllowObjects; kRefuseObjects below rejects them as well.
  if (object != nullptr && object->kind != 0 && (filter & kAllowObjects) == 0) return;
  if (object != nullptr && (filter & kRefuseObjects) != 0) return;
  if ((filter & kAllowNextToTiles) == 0) {
    for (const HexCell neighbour : cell.Neighbours()) {
      if (HexGridRegistry::TileAt(neighbour).IsAlive()) return;
    }
  }
  AddUnique(cells, cell);
}

void MapManager::PlaceGroupMember(BoardObjectGroup& group, HexCell cell) {
  BoardObject* previous = HexGridRegistry::ObjectAt(cell).Get();
  // Remembered before the destroy call, as the old object must not be consulted afterwards.
  const bool hadObject = previous != nullptr;
  // The replaced object leaves its group when the engine destroys it at the end of the frame.
  if (previous != nullptr) engine::Runtime::Current().Destroy(&previous->GetGameObject());
  engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
  position.y = kMemberHeight;
  engine::GameObject* instance = engine::Instantiate(group.prefab, position, engine::Quaternion::Identity());
  BoardObject* member = instance != nullptr ? instance->GetComponent<BoardObject>() : nullptr;
  if (member == nullptr) {
    if (instance != nullptr) engine::Runtime::Current().Destroy(instance);
    engine::Debug::LogWarning("MapManager: a group prefab without a board object on its root was skipped", this);
    return;
  }
  // The order matters: the merge finds the object through the registry and returns at once if it
  // has no group, so joining the group and entering the cell both come first.
  group.AddMember(member);
  HexGridRegistry::SetObjectAt(cell, member);
  MergeAdjacentGroups(cell);
  // A cell that already held an object is not extended again.
  if (!hadObject) ExtendBounds(cell);
}

void MapManager::MergeAdjacentGroups(HexCell cell) {
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (object == nullptr || !object->group) return;
  // Shared ownership here and in merged keeps the groups alive while their members move.
  GroupPtr target = object->group;
  std::vector<GroupPtr> merged;
  const auto neighbours = cell.Neighbours();
  for (const HexCell n : neighbours) {
    const BoardObject* other = HexGridRegistry::ObjectAt(n).Get();
    if (other == nullptr || other->kind != object->kind || !other->group) continue;
    // The lowest id survives. If the new object is in group 7 and its neighbours are in 5 and then
    // 3, the target goes from 7 to 5 to 3, and merged holds 7 and 5.
    if (other->group->id < target->id) {
      AddUnique(merged, target);
      target = other->group;
    }
  }
  // A second pass is needed because groups met after the final target was found were not
  // collected. With neighbours 3 and then 5, the first pass collects just 7, and this one adds 5.
  for (const HexCell n : neighbours) {
    const BoardObject* other = HexGridRegistry::ObjectAt(n).Get();
    if (other == nullptr || other->kind != object->kind || !other->group) continue;
    if (other->group != target) AddUnique(merged, other->group);
  }
  for (const GroupPtr& group : merged) {
    if (group == target) continue;
    // Copied because the loop body removes entries from the group's own list.
    const auto members = group->members;
    for (const auto& ref : members) {
      if (BoardObject* member = ref.Get()) {
        target->AddMember(member);
        group->RemoveMember(member);
      } else {
        // A member the engine destroyed meanwhile only leaves the old list.
        std::erase_if(group->members, [&](const engine::Ref<BoardObject>& m) { return m.Id() == ref.Id(); });
        // RemoveMember does not run for a dead member, so a group emptied this way has to be
        // unregistered here.
        if (group->IsEmpty()) BoardObjectGroup::Unregister(group.get());
      }
    }
  }
}

MapManager::GroupPtr MapManager::FindGroupById(std::int32_t id) {
  for (const auto& group : BoardObjectGroup::Registry()) {
    if (group->id == id) return group;
  }
  // An unknown id gives a new, empty group that is not registered, never null. A caller must look
  // at its members or id to notice the miss, and each miss makes another group.
  return std::make_shared<BoardObjectGroup>();
}

void MapManager::Reset() {
  engine::SceneInstance<MapManager>::Reset();
  // The flag is static and outlives the manager, so clearing the instance alone would leave it
  // set.
  Busy() = false;
}

}  // namespace gamecore
