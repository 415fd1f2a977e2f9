// Integer preferences in the data folder.
#include "engine/core/player_prefs.h"

#include <charconv>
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

void Write(const PrefsState& state) {
  const auto path = FilePath();
  if (!path) return;
  std::ofstream out(*path, std::ios::trunc);
  for (const auto& [key, value] : state.values) out << key << '=' << value << '\n';
  if (!out) Debug::LogWarning("PlayerPrefs: could not write " + path->string());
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
