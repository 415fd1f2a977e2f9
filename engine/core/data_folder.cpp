// Resolving the user's data folder.
#include "engine/core/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

std::filesystem::path ChooseDataFolder(const std::optional<std::string>& flag) {
  if (flag && !flag->empty()) return *flag;
  if (const char* dir = std::getenv("TARNWELL_DATA_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "tarnwell";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" /
         "share" / "tarnwell";
}

DataFolderResult ResolveDataFolder(const std::optional<std::string>& flag) {
  DataFolderResult result;
  result.path = ChooseDataFolder(flag);
  std::error_code ec;
  std::filesystem::create_directories(result.path, ec);
  if (ec || !std::filesystem::is_directory(result.path)) {
    result.error = "data folder '" + result.path.string() + "' cannot be created: " +
                   (ec ? ec.message() : std::string("not a directory"));
    return result;
  }
  if (::access(result.path.c_str(), W_OK | X_OK) != 0) {
    result.error = "data folder '" + result.path.string() + "' is not writable";
  }
  return result;
}

}  // namespace engine
