// Where the user's data lives: --data-dir, else TARNWELL_DATA_DIR, else $XDG_DATA_HOME/tarnwell
// when that is set and absolute, else ~/.local/share/tarnwell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolderResult {
  std::filesystem::path path;
  std::string error;  // empty when the folder is usable
};

// Picks the folder from the flag and the environment (nullopt: no flag given).
std::filesystem::path ChooseDataFolder(const std::optional<std::string>& flag);
// Chooses, creates when missing and checks that the folder can be written.
DataFolderResult ResolveDataFolder(const std::optional<std::string>& flag);

}  // namespace engine
