// Where the user's data lives: --data-dir, else TARNWELL_DATA_DIR, else $XDG_DATA_HOME/tarnwell
// when that is set and absolute, else ~/.local/share/tarnwell, with ~ the HOME variable or,
// when that is unset or empty, this user's home folder in the user database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolderResult {
  std::filesystem::path path;
  std::string error;  // empty when the folder is usable
};

// Picks the folder from the flag (nullopt: no flag given) and the environment; none when it
// falls to the home folder and there is none.
std::optional<std::filesystem::path> ChooseDataFolder(const std::optional<std::string>& flag);
// Chooses, creates when missing and checks that the folder can be written; the error names
// --data-dir and TARNWELL_DATA_DIR when there is no home folder to fall back on.
DataFolderResult ResolveDataFolder(const std::optional<std::string>& flag);

}  // namespace engine
