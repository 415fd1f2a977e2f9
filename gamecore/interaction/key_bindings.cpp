// The binding tables, the last-use table and the wheel steps.
#include "gamecore/interaction/key_bindings.h"

#include <cmath>
#include <map>

#include "engine/core/time.h"
#include "engine/input/mouse.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

using K = InputKey;

constexpr std::array<KeyPair, KeyBindings::kCount> kDefaults{{
    {K::LeftShift, K::None},   // 0 faster panning
    {K::W, K::UpArrow},        // 1 pan forward
    {K::S, K::DownArrow},      // 2 pan back
    {K::A, K::LeftArrow},      // 3 pan left
    {K::D, K::RightArrow},     // 4 pan right
    {K::PageDown, K::None},    // 5 zoom
    {K::PageUp, K::None},      // 6 zoom the other way
    {K::Q, K::None},           // 7 rotate +1
    {K::E, K::None},           // 8 rotate -1
    {K::End, K::None},         // 9 reset the view
    {K::Space, K::None},       // 10 toggle pause
    {K::Minus, K::NumpadMinus},// 11 game speed down
    {K::NumpadPlus, K::None},  // 12 game speed up
    {K::F3, K::None},          // 13 undo
    {K::R, K::None},           // 14 redraw
    {K::I, K::None},           // 15 help book
    {K::J, K::None},           // 16 help book objectives page
    {K::LeftAlt, K::None},     // 17 held-tile info
}};

struct Tables {
  std::array<KeyPair, KeyBindings::kCount> current = kDefaults;
  // Unscaled time of the last use per key; Escape and Tab start as used at 0.
  std::map<K, float> lastUse{{K::Escape, 0.0f}, {K::Tab, 0.0f}};
};

Tables& T() {
  static Tables tables;
  return tables;
}

float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }

}  // namespace

void KeyBindings::ResetToDefaults() {
  auto& current = T().current;
  for (std::size_t i = 0; i < kCount; ++i) {
    current[i][0] = kDefaults[i][0];
    current[i][1] = kDefaults[i][1];
  }
}

void KeyBindings::ResetToDefaultsStatic() { ResetToDefaults(); }

std::vector<KeyPairView> KeyBindings::GetCurrentBindings() {
  std::vector<KeyPairView> list;
  list.reserve(kCount);
  for (KeyPair& pair : T().current) list.emplace_back(pair);
  return list;
}

KeyPair& KeyBindings::Current(KeyBinding binding) { return T().current.at(static_cast<std::size_t>(binding)); }

const KeyPair& KeyBindings::Default(KeyBinding binding) { return kDefaults.at(static_cast<std::size_t>(binding)); }

void KeyBindings::MarkKeyUsed(InputKey key) { T().lastUse[key] = UnscaledNow(); }

bool KeyBindings::WasKeyUsedRecently(InputKey key) {
  const auto& table = T().lastUse;
  const auto found = table.find(key);
  if (found == table.end()) return false;
  return UnscaledNow() - found->second < kRecentUseWindow;
}

std::int32_t KeyBindings::GetScrollSteps() {
  const engine::Mouse* mouse = engine::Mouse::Current();
  if (mouse == nullptr) return 0;
  const float y = mouse->Scroll().ReadValue().y;
  // nearbyint rounds halves to even in the default rounding mode.
  const float units = std::nearbyint(y / ControlsSettingsPanel::ScrollUnit());
  return static_cast<std::int32_t>(std::nearbyint(units * ControlsSettingsPanel::ScrollFactor()));
}

void KeyBindings::Reset() { T() = Tables{}; }

}  // namespace gamecore
