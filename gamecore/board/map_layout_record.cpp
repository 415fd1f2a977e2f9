// The layout's migrations from format versions 0 to 7 up to the current 8.
#include "gamecore/board/map_layout_record.h"

#include <algorithm>
#include <set>

namespace gamecore {
namespace {

constexpr std::int32_t kBuildingTileKind = 6;
constexpr std::int32_t kStartTileKind = 5;
constexpr std::int32_t kConnectorEdge = 1;
constexpr std::int32_t kUniversalEdge = 3;

// The parameters a layout without any gets, in this order; the reduced set stops after four.
constexpr LayoutParameter kDefaultParameters[] = {{0, 0}, {1, 0}, {2, 5},  {8, 10}, {7, 10},
                                                  {4, 15}, {6, 20}, {3, 25}, {5, 30}};
constexpr std::size_t kReducedParameterCount = 4;

}  // namespace

LayoutUpgrade MapLayoutRecord::Upgrade() {
  if (version == kCurrentVersion) return LayoutUpgrade::Current;
  if (version < 0 || version > kCurrentVersion) return LayoutUpgrade::Unsupported;
  // The version is read again after every step, so a version-0 layout runs all eight.
  if (version == 0) UpgradeV0();
  if (version == 1) UpgradeV1();
  if (version == 2) UpgradeV2();
  if (version == 3) UpgradeV3();
  if (version == 4) UpgradeV4();
  if (version == 5) UpgradeV5();
  if (version == 6) UpgradeV6();
  if (version == 7) UpgradeV7();
  return LayoutUpgrade::Upgraded;
}

void MapLayoutRecord::UpgradeV0() {
  version = 1;
  for (TileSaveRecord& tile : content.tiles) {
    if (tile.kind == kBuildingTileKind) tile.building.percent = 20;
  }
}

void MapLayoutRecord::UpgradeV1() {
  version = 2;
  for (TileSaveRecord& tile : content.tiles) {
    if (tile.kind == kBuildingTileKind) tile.building.percent = tile.building.level * 10 + 20;
  }
}

void MapLayoutRecord::UpgradeV2() {
  version = 3;
  if (!parameters.empty()) return;  // a list with entries keeps them, even with keys missing
  const std::size_t count = reducedSet ? kReducedParameterCount : std::size(kDefaultParameters);
  parameters.assign(std::begin(kDefaultParameters), std::begin(kDefaultParameters) + count);
}

void MapLayoutRecord::UpgradeV3() {
  version = 4;
  for (TileSaveRecord& tile : content.tiles) {
    int connectors = 0;
    for (EdgeRecord& edge : tile.edges) {
      if (edge.kind == kUniversalEdge) edge.kind = kConnectorEdge;
      if (edge.kind == kConnectorEdge) ++connectors;
    }
    if (tile.kind == kStartTileKind) tile.kind = connectors > 0 ? 2 : 7;
  }
  // A fresh start tile with six universal sides, appended after the walk so it is not rewritten.
  TileSaveRecord start;
  start.active = true;
  start.kind = kStartTileKind;
  start.edges.assign(6, EdgeRecord{kUniversalEdge, 0});
  content.tiles.push_back(std::move(start));
}

void MapLayoutRecord::UpgradeV4() {
  version = 5;
  if (!reducedSet) return;
  for (PlacedObjectRecord& object : content.objects) {
    if (object.kind != 0 && object.kind != 1 && object.kind != 2) object.kind = 0;
  }
}

void MapLayoutRecord::UpgradeV5() { version = 6; }

void MapLayoutRecord::UpgradeV6() {
  version = 7;
  // The first record of each id stays.
  std::set<std::int32_t> seen;
  std::erase_if(content.groups, [&](const GroupRecord& group) { return !seen.insert(group.id).second; });
}

void MapLayoutRecord::UpgradeV7() {
  version = 8;
  if (!reducedSet) return;
  // Keys 0, 1, 2 and 8 stay; negative keys, taken as unsigned, are large and go.
  std::erase_if(parameters, [](const LayoutParameter& p) {
    const auto key = static_cast<std::uint32_t>(p.key);
    return key > 2 && key != 8;
  });
}

}  // namespace gamecore
