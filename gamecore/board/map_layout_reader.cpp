// MapLayoutReader: stand-alone layout text to a checked current-version layout.
#include "gamecore/board/map_layout_reader.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"

namespace gamecore {
namespace {

using Reader = MapLayoutReader;

// Names one list element in a problem path: "shape.setupD" with 2 becomes "shape.setupD[2]".
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

template <class T>
bool TooLong(const std::vector<T>& list) {
  // The limit itself passes: 100000 entries are accepted, 100001 are not.
  return list.size() > Reader::kMaxListLength;
}

std::optional<std::string> MarkerProblem(const std::optional<std::vector<ObjectMarkerEntry>>& markers,
                                         const std::string& path) {
  // Markers are optional in the record, so an absent list is sound and differs from a list that
  // breaks a limit.
  if (!markers) return std::nullopt;
  if (TooLong(*markers)) return path;
  for (std::size_t i = 0; i < markers->size(); ++i) {
    const std::int32_t kind = (*markers)[i].markerKind;
    if (kind < 0 || kind > Reader::kMaxMarkerKind) return Index(path, i) + ".markerKind";
  }
  return std::nullopt;
}

std::optional<std::string> TileProblem(const TileSaveRecord& tile, const std::string& path) {
  if (tile.kind < 0 || tile.kind > Reader::kMaxTileKind) return path + ".kind";
  // An exact match, not an upper bound: five edges are refused just like seven.
  if (tile.edges.size() != Reader::kEdgesPerTile) return path + ".edges";
  for (std::size_t i = 0; i < tile.edges.size(); ++i) {
    const std::int32_t kind = tile.edges[i].kind;
    if (kind < 0 || kind > Reader::kMaxEdgeKind) return Index(path + ".edges", i) + ".kind";
  }
  if (TooLong(tile.rewards.offered)) return path + ".rewards.offered";
  if (TooLong(tile.rewards.granted)) return path + ".rewards.granted";
  if (TooLong(tile.rewards.stepRanges)) return path + ".rewards.stepRanges";
  if (TooLong(tile.upgrades.ids)) return path + ".upgrades.ids";
  return MarkerProblem(tile.markers, path + ".markers");
}

}  // namespace

// Stops at the first problem, so the order of the tests decides which path is reported. List
// lengths come before the walks over their elements, which keeps each walk below within
// kMaxListLength rounds.
std::optional<std::string> MapLayoutReader::FindProblem(const MapLayoutRecord& layout) {
  const BoardContent& content = layout.content;
  if (TooLong(content.objects)) return "content.objects";
  if (TooLong(content.tiles)) return "content.tiles";
  if (TooLong(content.markerCells)) return "content.markerCells";
  if (TooLong(content.groups)) return "content.groups";
  if (TooLong(layout.unlocks)) return "unlocks";
  if (TooLong(layout.parameters)) return "parameters";
  const MapShape& shape = layout.shape;
  if (shape.halfSize > kMaxHalfSize) return "shape.halfSize";
  if (TooLong(shape.setupA)) return "shape.setupA";
  if (TooLong(shape.setupB)) return "shape.setupB";
  if (TooLong(shape.setupC)) return "shape.setupC";
  if (TooLong(shape.setupD)) return "shape.setupD";
  for (std::size_t i = 0; i < shape.setupD.size(); ++i) {
    if (TooLong(shape.setupD[i].chances)) return Index("shape.setupD", i) + ".chances";
  }
  for (std::size_t i = 0; i < content.objects.size(); ++i) {
    if (auto problem = MarkerProblem(content.objects[i].markers, Index("content.objects", i) + ".markers")) {
      return problem;
    }
  }
  for (std::size_t i = 0; i < content.tiles.size(); ++i) {
    if (auto problem = TileProblem(content.tiles[i], Index("content.tiles", i))) return problem;
  }
  return std::nullopt;
}

bool MapLayoutReader::Check(const MapLayoutRecord& layout, std::string_view source) {
  const std::optional<std::string> problem = FindProblem(layout);
  if (!problem) return true;
  engine::Debug::LogWarning("Layout " + std::string(source) + " refused: " + *problem + " is out of range");
  return false;
}

std::optional<MapLayoutReader::Result> MapLayoutReader::Read(std::string_view text, std::string_view source) {
  if (text.empty()) return std::nullopt;
  Result result;
  try {
    // Text that fails to parse ends here with a warning; the exception does not reach the caller.
    result.layout = engine::JsonUtility::FromJson<MapLayoutRecord>(text);
  } catch (const engine::JsonError& error) {
    engine::Debug::LogWarning("Layout " + std::string(source) + " is not a readable layout: " + error.what());
    return std::nullopt;
  }
  // Upgrade rewrites version as its steps run, so the number found in the text is taken first for
  // the warning.
  const std::int32_t storedVersion = result.layout.version;
  switch (result.layout.Upgrade()) {
    case LayoutUpgrade::Current:
      break;
    case LayoutUpgrade::Upgraded:
      result.upgraded = true;
      break;
    case LayoutUpgrade::Unsupported:
      engine::Debug::LogWarning("Layout " + std::string(source) + " has the unsupported version " +
                                std::to_string(storedVersion) + " and is skipped");
      return std::nullopt;
  }
  // The check must follow the upgrade, because the steps change tiles and lists. A version 3
  // layout with 100000 tiles gains a start tile, reaches 100001 and is refused, though its stored
  // list was within the limit. It also means that the limits describe the current format and not
  // the older ones.
  if (!Check(result.layout, source)) return std::nullopt;
  return result;
}

}  // namespace gamecore
