// PlayerPrefs: small integer preferences of the player, kept in a file of the data folder
// (one "key=value" line each). Read from the file at the first use, written whole on every set
// (a new file renamed over the old one).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "player_prefs.txt";

  static bool HasKey(const std::string& key);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  // A key holding "=" or a line break is refused (std::invalid_argument).
  static void SetInt(const std::string& key, std::int32_t value);
  static void Reset();
};

}  // namespace engine
