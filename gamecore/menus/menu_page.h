// The title menu's pages.
#pragma once

#include <cstdint>

namespace gamecore {

enum class MenuPage : std::int32_t {
  None = 0,
  Main = 1,
  ListPage = 2,
  SettingsTabs = 3,
  TwoPanel = 4,
  Achievements = 5,
  FurtherPanel = 6,
};

}  // namespace gamecore
