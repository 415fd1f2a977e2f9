// MapManager: the board's scene service of a running level: board settings, the bounding box of
// the covered cells, the inside-map test, cell cover, object groups on cells, loading saved board
// content, tile structures and building complexes, the level-start generation and the growth of
// an expanding map around placed tiles.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "engine/io/json_utility.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObject;
class BoardObjectGroup;
class HexTile;

struct PlacementSpec {
  std::int32_t minDistance = 0;
  std::int32_t maxDistance = 0;
  std::int32_t count = 1;
  friend bool operator==(const PlacementSpec&, const PlacementSpec&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"minDistance", &PlacementSpec::minDistance},
                      JsonField{"maxDistance", &PlacementSpec::maxDistance}, JsonField{"count", &PlacementSpec::count}};
  }
};

struct ObjectGroupSpec : PlacementSpec {
  std::int32_t objectKind = 0;       // a BoardObjectKind
  std::vector<std::int32_t> chances; // percentages, one per attempt
  friend bool operator==(const ObjectGroupSpec&, const ObjectGroupSpec&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple_cat(PlacementSpec::JsonFields(),
                          std::tuple{JsonField{"objectKind", &ObjectGroupSpec::objectKind},
                                     JsonField{"chances", &ObjectGroupSpec::chances}});
  }
};

struct PowerTileSpec : PlacementSpec {
  std::int32_t powerKind = 0;  // the kind id a tile power reports
  friend bool operator==(const PowerTileSpec&, const PowerTileSpec&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple_cat(PlacementSpec::JsonFields(), std::tuple{JsonField{"powerKind", &PowerTileSpec::powerKind}});
  }
};

// A board object prefab with its counts, weight and first round.
struct ObjectPrefabEntry {
  engine::PrefabRef prefab;  // its root carries a BoardObject
  std::int32_t minCount = 0;
  std::int32_t maxCount = 0;  // exclusive bound of a drawn count
  std::int32_t weight = 0;    // tickets in a weighted draw
  std::int32_t minRound = 0;  // first level round at which the entry takes part
};

struct TilePrefabEntry : ObjectPrefabEntry {
  std::int32_t tileKind = 0;  // 7 for kind-7 structures, 8 for power tiles
};

// The four generation lists, copied from the layout as one value.
struct GenerationLists {
  std::vector<PowerTileSpec> powerTileSpecs;
  std::vector<PlacementSpec> complexSpecs;
  std::vector<PlacementSpec> kind7Specs;
  std::vector<ObjectGroupSpec> objectGroupSpecs;
};

class MapManager : public engine::Component {
 public:
  using TileList = std::vector<engine::Ref<HexTile>>;
  using GroupPtr = std::shared_ptr<BoardObjectGroup>;

  // The live component, set when it wakes; null when none.
  static MapManager* Instance();

  GenerationLists generation;
  std::int32_t halfSize = 0;
  ObjectPrefabEntry groundEntry;  // the ground placed under structure pieces
  std::vector<ObjectPrefabEntry> objectEntries;
  std::int32_t objectWeightTotal = 1000;
  std::vector<TilePrefabEntry> tileEntries;
  std::int32_t tileWeightTotal = 1000;
  engine::PrefabRef fillerPrefab;  // kind-0 object for empty cells; fallback of saved objects
  engine::PrefabRef markerPrefab;  // the cell marker
  // The six building tiles of a complex, index 0 the centre piece.
  std::array<engine::PrefabRef, 6> complexPieces{};
  std::int32_t complexRingStart = 5;
  // Bounding box of the covered area, inclusive.
  std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool expandingMap = false;

  // Group members and fillers stand this far below the tile plane.
  static constexpr float kMemberHeight = -5.0f;
  // Cell filter flags of the group placement: 1 tiles allowed, 2 non-plain objects allowed,
  // 4 outside the map allowed, 8 any object refused, 16 cells next to tiles allowed, 32 kind-6
  // tiles allowed. Structures read 1, 2, 4 and 16 with their own meaning (see
  // AddStructureCellIfAllowed).
  static constexpr int kAllowTiles = 1, kAllowObjects = 2, kAllowOutside = 4, kRefuseObjects = 8,
                       kAllowNextToTiles = 16, kAllowKind6Tiles = 32;
  // Cell draws one generation placement may take (its random cells and their redraws together);
  // at the bound the rest of that placement is skipped with a warning.
  static constexpr int kMaxCellDraws = 10000;

  // --- settings, box and level start ---
  // Copies the current level's layout settings and starts the level-start routine.
  void BeginLevel();
  // Copies halfSize, expandingMap and the four generation lists from the current level's layout,
  // starting nothing (a level continued from a snapshot takes them too).
  void CopyLayoutSettings();
  void ExtendBounds(HexCell cell);
  // Inside-map test; worker threads of the fit index call it, so it reads fields only.
  bool IsInside(int x, int y) const;
  bool IsInside(HexCell cell) const { return IsInside(cell.x, cell.y); }
  bool IsExpandingMap() const { return expandingMap; }
  // Level-start work is running (or the tile factory still spawns).
  static bool IsBusy();
  static void SetBusy(bool busy);

  // --- object groups on cells ---
  GroupPtr CreateGroup(engine::PrefabRef prefab, int count, HexCell cell, int filter);
  // A free cell next to the group's members that passes filter, drawn with the shared
  // generator; false (cell (0, 0)) when none.
  bool FindFreeCellNear(const BoardObjectGroup& group, int filter, HexCell& cell) const;
  // Adds cell to cells (once) when it passes filter.
  void AddCellIfAllowed(HexCell cell, int filter, std::vector<HexCell>& cells) const;
  // Puts one instance of the group's prefab on the cell, replacing the cell's object.
  void PlaceGroupMember(BoardObjectGroup& group, HexCell cell);
  void MergeAdjacentGroups(HexCell cell);
  // The registered group with the id; else a new, unregistered group with the next running id.
  static GroupPtr FindGroupById(std::int32_t id);

  // --- board content ---
  void LoadBoardContent(BoardContent content);
  BoardObject* PlaceObjectFromRecord(const PlacedObjectRecord& record);
  HexTile* RestoreTileFromRecord(const TileSaveRecord& record);
  // A registered group made from the record (the counter raised to its id).
  static GroupPtr GroupFromRecord(const GroupRecord& record);
  // The prefab of the first object entry of the kind, else the filler.
  engine::PrefabRef ObjectPrefabForKind(std::int32_t kind) const;
  // The first object entry whose prefab's board object has the kind; null when none has.
  const ObjectPrefabEntry* FirstObjectEntryOfKind(std::int32_t kind) const;

  // --- tile structures and complexes ---
  void PlaceTileStructure(engine::PrefabRef prefab, int count, HexCell cell, int tileKind, int filter);
  HexTile* PlaceStructurePiece(engine::PrefabRef prefab, int tileKind, TileList& tiles, HexCell cell, int edgeMode,
                               const engine::Quaternion& rotation);
  bool FindFreeCellNearTiles(const TileList& tiles, int filter, HexCell& cell) const;
  void AddStructureCellIfAllowed(HexCell cell, int filter, const TileList& tiles, std::vector<HexCell>& cells) const;
  bool IsStructureNeighbourFree(HexCell cell, const TileList& tiles, bool strict) const;
  bool AreNeighboursOpen(HexCell cell, int filter) const;
  void PlaceCompoundStructure(HexCell cell);
  void SweepAroundComplexEnd(HexCell cell);
  void CollectFreeRingCells(HexCell centre, int distance, std::vector<HexCell>& cells) const;
  void PlaceComplexNear(const HexTile& tile);
  // A turn about the vertical axis by a multiple of 60 degrees, drawn with the shared generator.
  static engine::Quaternion RandomRotation();

  // --- generation at level start ---
  // A cell within the placement's distances; none once drawsLeft is used up (each draw takes one).
  std::optional<HexCell> RandomCell(const PlacementSpec& placement, int& drawsLeft) const;
  bool IsOpenGround(HexCell cell) const;
  bool IsOpenArea(HexCell cell) const;
  void PlaceSpec(const PlacementSpec& placement, int tileKind);
  void PlaceSpec(const PowerTileSpec& placement, int tileKind);
  void PlaceObjectGroupSpec(const ObjectGroupSpec& placement);
  engine::PrefabRef TilePrefabForSpec(const PlacementSpec& placement, int tileKind) const;
  engine::PrefabRef TilePrefabForSpec(const PowerTileSpec& placement, int tileKind) const;
  // The first tile entry whose power reports the kind; none when no entry matches.
  static engine::PrefabRef PowerTilePrefabFor(const MapManager& manager, const PowerTileSpec& placement);
  // The first object entry whose board object has the kind; none when no entry matches.
  static engine::PrefabRef ObjectPrefabFor(const MapManager& manager, const ObjectGroupSpec& placement);

  // --- growth around placed tiles ---
  void ExpandAround(TileList tiles);
  void PopulateCell(int x, int y);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // What a prefab's copy carries, read once per prefab.
  struct PrefabProbe {
    bool hasObject = false;
    std::int32_t objectKind = 0;
    bool hasPower = false;
    std::int32_t powerKind = 0;
  };
  const PrefabProbe& Probe(engine::PrefabRef prefab) const;

  engine::Coroutine BeginLevelRoutine();
  engine::Coroutine GenerateMapRoutine(GenerationLists lists);
  engine::Coroutine ExpansionRoutine(TileList tiles);
  engine::Coroutine RevealCellsRoutine(TileList tiles, int radius);

  // Grows the box by the cell (the box writes complete outstanding fit work first).
  void GrowBox(HexCell cell);
  void SetBox(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1);
  // The placement step with the power kind of a power placement and a name for warnings.
  void PlaceSpecNamed(const PlacementSpec& placement, int tileKind, std::int32_t powerKind, const std::string& name);
  // False when the placement's draws ran out (the rest of it is skipped) or it has no prefab.
  bool PlaceObjectGroupSpecNamed(const ObjectGroupSpec& placement, const std::string& name, int& drawsLeft);
  engine::PrefabRef PowerPrefabForKind(std::int32_t powerKind) const;
  engine::PrefabRef ObjectPrefabOfKind(std::int32_t kind) const;
  // A new ground group (registered or not) with its first member on the cell.
  void PlaceGround(HexCell cell, bool registered);

  mutable std::unordered_map<std::uint32_t, PrefabProbe> probes_;  // by prefab id
};

}  // namespace gamecore
