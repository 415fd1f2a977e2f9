// Integer preferences in the data folder.
#include "engine/core/player_prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct PrefsState {
  bool read = false;
  std::map<std::string, std::int32_t> values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::optional<std::filesystem::path> FilePath() {
  const std::filesystem::path folder = Application::PersistentDataPath();
  if (folder.empty()) return std::nullopt;
  return folder / PlayerPrefs::kFileName;
}

PrefsState& Loaded() {
  PrefsState& state = State();
  if (state.read) return state;
  state.read = true;
  const auto path = FilePath();
  if (!path) return state;
  std::ifstream in(*path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::int32_t value = 0;
    const char* begin = line.data() + eq + 1;
    const char* end = line.data() + line.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc() && ptr == end) state.values[line.substr(0, eq)] = value;
  }
  return state;
}

// Temporary files "<name>.tmp.<pid>" of writers that were killed before their rename (their
// process no longer runs), so crashes do not pile them up in the data folder.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp.";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.rfind(prefix, 0) != 0) continue;
    long pid = 0;
    const auto [ptr, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pid);
    if (error != std::errc() || ptr != name.data() + name.size() || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

// The whole file goes to a temporary file beside it, is flushed to the disk and renamed over the
// old one, so a crash or a kill in the middle leaves the old text or the new one, never a part.
void Write(const PrefsState& state) {
  const auto path = FilePath();
  if (!path) return;
  std::string text;
  for (const auto& [key, value] : state.values) text += key + '=' + std::to_string(value) + '\n';
  RemoveStaleTemporaries(*path);
  const std::string temp = path->string() + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = fd >= 0;
  for (std::size_t written = 0; ok && written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  ok = ok && ::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    Debug::LogWarning("PlayerPrefs: could not write " + path->string());
  }
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  const PrefsState& state = Loaded();
  const auto it = state.values.find(key);
  return it == state.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  if (key.empty() || key.find_first_of("=\r\n") != std::string::npos) {
    throw std::invalid_argument("PlayerPrefs: unusable key '" + key + "'");
  }
  PrefsState& state = Loaded();
  state.values[key] = value;
  Write(state);
}

void PlayerPrefs::Reset() { State() = PrefsState{}; }

}  // namespace engine
