// Display texts of whole numbers, made once and kept, so counters shown every frame build no
// new texts. The texts of 0 to 99 are made when the cache is first used.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace gamecore {

class IntStringCache {
 public:
  static constexpr std::size_t kCapacity = 100000;

  // The cached text of value (the same object on every call, until Refresh or Reset); "0"
  // for negative values.
  static const std::string& ToText(std::int64_t value);
  // The same as ToText.
  static const std::string& Get(std::int64_t value);
  // Adds the texts of 0 to 99.
  static void Fill();
  // Empties the cache and fills it again.
  static void Refresh();
  // The decimal text of value.
  static std::string Format(std::int64_t value);

  static void Reset();

 private:
  struct State {
    bool initialised = false;
    std::unordered_map<std::int64_t, std::string> texts;
  };
  static State& GetState();
};

}  // namespace gamecore
