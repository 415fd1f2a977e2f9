// MapManager: the board's scene service of a running level: board settings, the bounding box of
// the covered cells, the inside-map test, cell cover and the level-start work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

struct PlacementSpec {
  std::int32_t minDistance = 0;
  std::int32_t maxDistance = 0;
  std::int32_t count = 1;
};

struct ObjectGroupSpec : PlacementSpec {
  std::int32_t objectKind = 0;       // a BoardObjectKind
  std::vector<std::int32_t> chances; // percentages, one per attempt
};

struct PowerTileSpec : PlacementSpec {
  std::int32_t powerKind = 0;  // the kind id a tile power reports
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
  std::int32_t objectWeightTotal = 1000;
  std::int32_t tileWeightTotal = 1000;
  std::int32_t complexRingStart = 5;
  // Bounding box of the covered area, inclusive.
  std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool expandingMap = false;

  void BeginLevel();
  void ExtendBounds(HexCell cell);
  bool IsInside(int x, int y) const;
  bool IsInside(HexCell cell) const { return IsInside(cell.x, cell.y); }
  bool IsExpandingMap() const { return expandingMap; }
  // Level-start work is running (or the tile factory still spawns).
  static bool IsBusy();
  static void SetBusy(bool busy);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
