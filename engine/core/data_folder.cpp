// Resolving the user's data folder.
#include "engine/core/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The home folder: HOME when set and not empty, else the user database's entry of this user.
std::optional<std::filesystem::path> HomeFolder() {
  // An empty HOME counts as unset. Any other value is taken as it stands, without the
  // leading-slash test the database entry gets below.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no size, so the first try then uses 16384 bytes.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int rc = 0;
  // ERANGE means the buffer was too small, so it doubles and the lookup runs again. From 16384
  // that allows six doublings, up to 1048576 bytes; if that is still too small, rc stays ERANGE
  // and no home is returned.
  while ((rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  // A user without an entry gives rc 0 with found null, so testing rc alone would not do.
  if (rc != 0 || found == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/') {
    return std::nullopt;
  }
  // pw_dir points into buffer, so the path has to copy the text before the function returns.
  return std::filesystem::path(entry.pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> ChooseDataFolder(const std::optional<std::string>& flag) {
  // An empty flag falls through to the environment as if it had not been given.
  if (flag && !flag->empty()) return *flag;
  if (const char* dir = std::getenv("TARNWELL_DATA_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "tarnwell";
  }
  const std::optional<std::filesystem::path> home = HomeFolder();
  if (!home) return std::nullopt;
  return *home / ".local" / "share" / "tarnwell";
}

DataFolderResult ResolveDataFolder(const std::optional<std::string>& flag) {
  DataFolderResult result;
  const std::optional<std::filesystem::path> chosen = ChooseDataFolder(flag);
  if (!chosen) {
    result.error =
        "no data folder: HOME is unset or empty and the user database has no home folder for "
        "this user; name the folder with --data-dir DIR or TARNWELL_DATA_DIR";
    return result;
  }
  result.path = *chosen;
  std::error_code ec;
  std::filesystem::create_directories(result.path, ec);
  if (ec || !std::filesystem::is_directory(result.path)) {
    result.error = "data folder '" + result.path.string() + "' cannot be created: " +
                   (ec ? ec.message() : std::string("not a directory"));
    return result;
  }
  // Making files in a folder takes both write and search permission. On this failure path stays
  // filled, so callers must test error rather than path.
  if (::access(result.path.c_str(), W_OK | X_OK) != 0) {
    result.error = "data folder '" + result.path.string() + "' is not writable";
  }
  return result;
}

}  // namespace engine
