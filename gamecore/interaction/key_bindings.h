// KeyBindings: the game's eighteen rebindable two-key commands with their factory defaults,
// the last-use table that keeps one key press from acting twice, and the mouse wheel in whole
// steps. The controls settings store and load the bindings; nothing here reads or writes a
// file. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gamecore/input/input_types.h"

namespace gamecore {

// The binding indices.
enum class KeyBinding : std::int32_t {
  FastPan = 0,
  PanForward = 1,
  PanBack = 2,
  PanLeft = 3,
  PanRight = 4,
  ZoomIn = 5,
  ZoomOut = 6,
  RotateClockwise = 7,
  RotateCounterClockwise = 8,
  ResetView = 9,
  TogglePause = 10,
  SpeedDown = 11,
  SpeedUp = 12,
  Undo = 13,
  Redraw = 14,
  HelpBook = 15,
  HelpBookObjectives = 16,
  HeldTileInfo = 17,
};

// A binding: the primary key, then the secondary key (None: the binding has one key).
using KeyPair = std::array<InputKey, 2>;
// A view of one live binding array.
using KeyPairView = std::span<InputKey, 2>;

class KeyBindings {
 public:
  static constexpr std::size_t kCount = 18;
  // How long a marked key counts as recently used, in unscaled seconds.
  static constexpr float kRecentUseWindow = 0.1f;

  // Copies both keys of every default into the current binding's own array (the arrays stay
  // the same objects).
  static void ResetToDefaults();
  static void ResetToDefaultsStatic();
  // The live current arrays in index order: a change through the list changes the binding
  // (InputKeyHelpers::RemoveKeyFromBindings takes the list as it is).
  static std::vector<KeyPairView> GetCurrentBindings();
  // The current binding of index (live) and its default.
  static KeyPair& Current(KeyBinding binding);
  static const KeyPair& Default(KeyBinding binding);

  // Last-use table[key] = current unscaled time.
  static void MarkKeyUsed(InputKey key);
  // The key is in the table and less than kRecentUseWindow of unscaled time passed since.
  static bool WasKeyUsedRecently(InputKey key);

  // This frame's wheel movement in whole steps: (y / unit) rounded, times the factor,
  // rounded again (halves to even); 0 without a mouse.
  static std::int32_t GetScrollSteps();

  static void Reset();
};

}  // namespace gamecore
