// MapManager: the board's scene service of a running level: board settings, the bounding box of
// the covered cells, the inside-map test, cell cover and the level-start work.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/io/json_utility.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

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

  // Declared for their callers; not defined yet (come with the map manager's level start).
  // Cell filter flags of the group placement: 1 tiles allowed, 2 non-plain objects allowed,
  // 4 outside the map allowed, 8 any object refused, 16 cells next to tiles allowed, 32 kind-6
  // tiles allowed.
  // Group members stand this far below the tile plane.
  static constexpr float kMemberHeight = -5.0f;
  static constexpr int kAllowTiles = 1, kAllowObjects = 2, kAllowOutside = 4, kRefuseObjects = 8,
                       kAllowNextToTiles = 16, kAllowKind6Tiles = 32;

  // A free cell next to the group's members that passes filter, drawn with the shared
  // generator; false (cell (0, 0)) when none.
  bool FindFreeCellNear(const BoardObjectGroup& group, int filter, HexCell& cell) const;
  // Adds cell to cells (once) when it passes filter.
  void AddCellIfAllowed(HexCell cell, int filter, std::vector<HexCell>& cells) const;
  // Puts one instance of the group's prefab on the cell, replacing the cell's object.
  void PlaceGroupMember(BoardObjectGroup& group, HexCell cell);

  void BeginLevel();
  void ExtendBounds(HexCell cell);
  bool IsInside(int x, int y) const;
  bool IsInside(HexCell cell) const { return IsInside(cell.x, cell.y); }
  bool IsExpandingMap() const { return expandingMap; }
  // After a placement on an expanding map: opens the cells around the placed tiles.
  void ExpandAround(const std::vector<engine::Ref<HexTile>>& tiles);
  // Level-start work is running (or the tile factory still spawns).
  static bool IsBusy();
  static void SetBusy(bool busy);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
