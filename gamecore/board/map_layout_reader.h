// MapLayoutReader: reads stand-alone layout text (built-in layouts, the player's layout files,
// cloud and back-end copies): parse, upgrade once, check. Layouts inside level slots are not
// read here and never upgraded; their content goes through the same Check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class MapLayoutReader {
 public:
  // Larger stored half sizes exist; the editor itself stops at 40.
  static constexpr std::int32_t kMaxHalfSize = 250;
  static constexpr std::size_t kMaxListLength = 100000;
  static constexpr std::int32_t kMaxTileKind = 8;
  static constexpr std::int32_t kMaxEdgeKind = 8;
  static constexpr std::int32_t kMaxMarkerKind = 2;
  static constexpr std::size_t kEdgesPerTile = 6;

  struct Result {
    MapLayoutRecord layout;
    bool upgraded = false;  // the text was of an older version; a reader may write the new form back
  };

  // The layout in text, or none: empty text gives none silently; text that is not a layout,
  // a version outside 0 to 8 and a layout that fails Check give none with a warning naming
  // source and the reason.
  static std::optional<Result> Read(std::string_view text, std::string_view source);

  // The path of the first value that later code could not index or loop over safely
  // ("content.tiles[3].edges"), or none when the layout is sound. Chance values, goal types and
  // kinds without a prefab pass: the code that reads them handles every value.
  static std::optional<std::string> FindProblem(const MapLayoutRecord& layout);

  // FindProblem with a warning naming source and the field; true when sound.
  static bool Check(const MapLayoutRecord& layout, std::string_view source);
};

}  // namespace gamecore
