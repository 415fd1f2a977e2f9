// LayoutNames: the one place that turns a layout's levelId into the names of its files and
// cloud entries, and the level ids the game itself makes. A levelId comes from player files,
// the cloud, the back-end and the server, so the names are built only from an id that passes
// the rule below; every caller that gets no name builds none and goes on.
//
// The rule: 1 to 64 ASCII characters, each a letter, a digit, '_', '-' or '.', not starting
// with '.'. It keeps every id inside one folder entry (no separators, no "..", no hidden
// files). A layout itself is never refused for its id; only its names are.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gamecore {

// Which file of a layout a name is for.
enum class LayoutFile {
  Layout,     // the layout's JSON text
  Thumbnail,  // its thumbnail image
};

// The level ids the game gives its own levels; all pass the rule.
namespace level_ids {
// The built-in layout that ships with the game.
inline constexpr std::string_view kBuiltInSmall = "builtin-small";
// Tutorial levels 1 to 4 (TutorialLevelId).
inline constexpr std::string_view kTutorial[4] = {"tutorial-1", "tutorial-2", "tutorial-3", "tutorial-4"};
// A level whose id starts with this is never resumed and gets no random counting objective.
inline constexpr std::string_view kLevelIdPrefixA = "practice-";
// A level whose id starts with this reports its rounds statistic.
inline constexpr std::string_view kLevelIdPrefixB = "endless-";
}  // namespace level_ids

class LayoutNames {
 public:
  static constexpr std::size_t kMaxIdLength = 64;
  static constexpr std::string_view kLayoutExtension = ".json";
  static constexpr std::string_view kThumbnailExtension = ".jpg";

  // The fixed folder of layout files under the data folder: the editor exports there and the
  // title menu lists its layout files as the player's own.
  static constexpr std::string_view kLayoutFolderName = "layouts";
  static std::filesystem::path LayoutFolder();

  static bool IsValidLevelId(std::string_view levelId);

  // levelId plus the file's extension, or none (with a warning naming the refused id) when the
  // id breaks the rule.
  static std::optional<std::string> NameFor(std::string_view levelId, LayoutFile file);
};

}  // namespace gamecore
