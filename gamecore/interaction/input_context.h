// The input contexts: the ids that screens, panels and modes push while they read input, and
// which of them pause gameplay when they come over it.
#pragma once

#include <cstdint>
#include <string>

namespace gamecore {

struct InputContext {
  static constexpr std::int32_t Base = 0;
  static constexpr std::int32_t Gameplay = 1;
  static constexpr std::int32_t MessageDialog = 2;
  static constexpr std::int32_t EventSequence = 3;
  static constexpr std::int32_t LevelComplete = 4;
  static constexpr std::int32_t PauseMenu = 5;
  // 6 is assigned to nothing.
  static constexpr std::int32_t DevConsole = 7;
  static constexpr std::int32_t Credits = 8;
  static constexpr std::int32_t TextSubmit = 9;
  static constexpr std::int32_t UpgradePanel = 10;
  static constexpr std::int32_t EditorSettings = 11;
  static constexpr std::int32_t RadialMenu = 12;
  static constexpr std::int32_t CellInspector = 13;
  static constexpr std::int32_t PropertyPanel = 14;
  static constexpr std::int32_t TextPanel = 15;
  static constexpr std::int32_t PauseSubPage = 16;
};

class InputContextExtensions {
 public:
  // True for the message dialog, event sequence, pause menu, upgrade panel, radial menu and
  // pause sub-page; false for every other value.
  static constexpr bool IsPausingContext(std::int32_t id) {
    return id == InputContext::MessageDialog || id == InputContext::EventSequence ||
           id == InputContext::PauseMenu || id == InputContext::UpgradePanel || id == InputContext::RadialMenu ||
           id == InputContext::PauseSubPage;
  }

  // The id's name as the enumeration spells it; its number for an id without a name.
  static std::string Name(std::int32_t id) {
    static constexpr const char* kNames[] = {"Base",         "Gameplay",      "MessageDialog", "EventSequence",
                                             "LevelComplete", "PauseMenu",    "",              "DevConsole",
                                             "Credits",       "TextSubmit",   "UpgradePanel",  "EditorSettings",
                                             "RadialMenu",    "CellInspector", "PropertyPanel", "TextPanel",
                                             "PauseSubPage"};
    if (id >= 0 && id < 17 && kNames[id][0] != '\0') return kNames[id];
    return std::to_string(id);
  }
};

}  // namespace gamecore
