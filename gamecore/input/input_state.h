// The game's one query surface for pad buttons, keys and mouse buttons.
//
// Once per frame InputState::Update polls the current gamepad, keyboard and mouse and records
// per id whether it was pressed this frame, is held, or was released this frame. The plain
// tests (WasPressed, IsHeld, WasReleased and their key, mouse and player forms) ignore
// consumption: a consumed press still reads pressed for the rest of the frame. Only the
// try-consume family honours it; a reader that must not act twice on one press consumes it.
// A consume mark also blocks an id that was not pressed, until the next update clears it.
//
// Update, in order: initialise; while paused, the controller-recovery check; with no current
// gamepad, forget disconnected devices; clear the consume marks; poll pads, keyboard, mouse;
// rumble. The sets hold: pressed never overlaps held, pressed lasts one frame, consume marks
// only grow between updates. With no current device of a kind, that kind's pressed, held and
// released sets are emptied (no release is reported), so nothing reads down from a device
// that is gone.
//
// Pads: player 0 is the only player registered and polled. Each player may have one pad;
// losing it pauses the game (engine time scale 0) and asks the installed
// ControllerLossHandler to show its notice; the game resumes (time scale exactly 1.0) when
// the notice is dismissed or every pad is back. Rumble patterns combine per player by the
// larger level per motor, on scaled game time, and play only in gamepad mode.
//
// Queries allocate nothing. Main thread only.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input_control.h"
#include "engine/input/input_device.h"
#include "gamecore/input/controller_loss_handler.h"
#include "gamecore/input/input_types.h"
#include "gamecore/input/modal_owner_registry.h"
#include "gamecore/input/rumble_pattern.h"

namespace gamecore {

class InputState {
 public:
  using Pad = std::shared_ptr<engine::Gamepad>;

  static ModalOwnerRegistry& ModalOwners();

  // Pad tests of one player; false for a player that is not registered.
  static bool WasPlayerPressed(InputPlayer player, LogicalButton button);
  static bool IsPlayerHeld(InputPlayer player, LogicalButton button);
  static bool WasPlayerReleased(InputPlayer player, LogicalButton button);
  // Pressed and not yet consumed; with consume, marks it consumed.
  static bool TryConsumePlayerPress(InputPlayer player, LogicalButton button, bool consume);
  // Marks the press consumed; true when it was not marked yet.
  static bool ConsumePlayerPress(InputPlayer player, LogicalButton button);
  static bool TryConsumePlayerRelease(InputPlayer player, LogicalButton button, bool consume);
  static void ConsumePlayerRelease(InputPlayer player, LogicalButton button);

  // Player-0 forms.
  static bool WasPressed(LogicalButton button);
  static bool IsHeld(LogicalButton button);
  static bool WasReleased(LogicalButton button);
  static bool TryConsumePress(LogicalButton button, bool consume);
  static bool TryConsumeRelease(LogicalButton button, bool consume);
  static bool ConsumePress(LogicalButton button);
  static void ConsumeRelease(LogicalButton button);

  static bool WasKeyPressed(InputKey key);
  static bool IsKeyHeld(InputKey key);
  static bool WasKeyReleased(InputKey key);
  // True at the first key of keys (in order) whose single-key test is true; false when empty.
  static bool WasAnyKeyPressed(std::span<const InputKey> keys);
  static bool IsAnyKeyHeld(std::span<const InputKey> keys);
  static bool WasAnyKeyReleased(std::span<const InputKey> keys);
  static bool WasAnyKeyPressed(std::initializer_list<InputKey> keys) { return WasAnyKeyPressed(std::span(keys.begin(), keys.size())); }
  static bool IsAnyKeyHeld(std::initializer_list<InputKey> keys) { return IsAnyKeyHeld(std::span(keys.begin(), keys.size())); }
  static bool WasAnyKeyReleased(std::initializer_list<InputKey> keys) { return WasAnyKeyReleased(std::span(keys.begin(), keys.size())); }
  static bool TryConsumeKeyPress(InputKey key, bool consume);
  static bool TryConsumeKeyRelease(InputKey key, bool consume);
  static bool ConsumeKeyPress(InputKey key);
  static bool ConsumeKeyRelease(InputKey key);

  static bool WasMousePressed(MouseButtonId button);
  static bool IsMouseHeld(MouseButtonId button);
  static bool WasMouseReleased(MouseButtonId button);
  static bool TryConsumeMousePress(MouseButtonId button, bool consume);
  static bool TryConsumeMouseRelease(MouseButtonId button, bool consume);
  static bool ConsumeMousePress(MouseButtonId button);
  static bool ConsumeMouseRelease(MouseButtonId button);

  // In [-1, 1], positive to the right and up; 0 without a usable pad or for another axis.
  static float GetStickAxis(InputPlayer player, StickAxis axis);
  // Any pressed or held id of any kind (released and consumed sets do not count).
  static bool IsAnyButtonActive();
  static bool IsAnyPadButtonDown(InputPlayer player);
  // IsAnyButtonActive, or else whether the input-mode detector saw the mouse used. Needs a
  // detector (InputMode::Detector); without one it fails with a missing reference.
  static bool IsAnyInputActive();

  static void Update();
  // Once: registers player 0 and follows the engine's device changes.
  static void Initialize();
  // Undoes Initialize: player 0 is no longer registered and device changes are not followed.
  static void Shutdown();
  static bool IsInitialized();
  // Registers a player with empty sets and fresh rumble levels; a second time is refused.
  static void AddPlayer(InputPlayer player);

  // The steps of Update, callable on their own.
  static void ClearConsumed();
  static void PollPads();
  static void PollKeyboard();
  static void PollMouse();
  static void UpdatePadButton(InputPlayer player, LogicalButton button, const engine::ButtonControl* control);
  static void UpdateKey(InputKey key, const engine::ButtonControl* control);
  static void UpdateMouseButton(MouseButtonId button, const engine::ButtonControl* control);
  // A pad step that derives a button from a stick axis (threshold 0.2) instead of a control;
  // it leaves the released set alone. Polling does not use it.
  static void UpdateAxisButton(InputPlayer player, LogicalButton button, StickAxis axis, bool positive);

  // Pad assignment. AssignPad refuses a player or pad that already has an entry.
  static void AssignPad(InputPlayer player, const Pad& pad);
  static bool HasPad(InputPlayer player);
  // The connected gamepads without a player, in the engine's order (one shared list).
  static const std::vector<Pad>& GetUnassignedPads();
  static bool HasAnyControlActuated(const engine::InputDevice* device);
  static bool IsPadAssigned(const engine::Gamepad* pad);
  static Pad GetPad(InputPlayer player);
  static InputPlayer GetPlayerOfPad(const engine::Gamepad* pad);
  static bool UnassignPlayer(InputPlayer player);
  // Index of the player's pad among the connected gamepads; -1 without one.
  static int GetPadIndex(InputPlayer player);
  static InputPlayer GetPlayerOfPadIndex(int index);
  // Exists, is enabled and is still added to the input system.
  static bool IsPadUsable(const engine::Gamepad* pad);

  // Device changes, as the engine's notification delivers them.
  static void OnDeviceChange(const std::shared_ptr<engine::InputDevice>& device, engine::InputDeviceChange change);
  static void OnDeviceAdded(const std::shared_ptr<engine::InputDevice>& device);
  static void OnDeviceLost(const std::shared_ptr<engine::InputDevice>& device);
  static void OnDeviceRestored(const std::shared_ptr<engine::InputDevice>& device);

  // Stores the handler (none to clear). A loss that happened while no handler was installed
  // is handed to the new handler at once.
  static void SetControllerLossHandler(ControllerLossHandler* handler);
  // Engine time scale exactly 1.0 and the paused flag cleared.
  static void ResumeAfterControllerLoss();
  // Waiting for a lost pad.
  static bool IsPaused();

  static void StartRumble(InputPlayer player, const RumblePattern& pattern);
  static void UpdateRumble();
  // Requests still queued.
  static std::size_t RumbleRequestCount();

  static void Reset();

 private:
  static void RecoveryCheck();
  static bool AllPadsUsable();
};

}  // namespace gamecore
