// InputState: the sets, their queries and the per-frame poll.
#include "gamecore/input/input_state.h"

#include <stdexcept>

#include "engine/input/gamepad.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "gamecore/input/input_state_data.h"

namespace gamecore {
namespace detail {
// Keeps pad, key and mouse state in one shared record and answers the game's queries from it.
// Update drives the frame: it clears the consume marks, then feeds the controls of the current
// devices through one step function that moves an id from pressed to held and out again. Queries
// read the resulting sets until the next Update, and the consuming ones add marks beside them. Pad
// queries go through the player's own sets and answer false when there are none, so a player must
// be registered before its presses can be seen.
InputStateData& State() {
  static InputStateData data;
  return data;
}
}  // namespace detail

namespace {
using detail::State;

// The enum value is the bit index in the sets, which hold 32 pad ids, 128 key ids and 8 mouse ids.
// A value outside its range is dropped without an error: a key numbered 130 would never read as
// pressed. Check those sizes before an enum grows.
int Id(LogicalButton b) { return static_cast<int>(b); }
int Id(InputKey k) { return static_cast<int>(k); }
int Id(MouseButtonId m) { return static_cast<int>(m); }

// Looks the player up without inserting. Indexing the map with [] instead would register an
// unknown player as a side effect of a query, and a later AddPlayer for that player would then
// throw.
detail::PadSets* PadsOf(InputPlayer player) {
  auto& pads = State().pads;
  auto it = pads.find(player);
  return it == pads.end() ? nullptr : &it->second;
}

// Two conditions must hold: the event happened this frame and nobody has marked it. With consume
// false this is a peek that leaves the event for others. With consume true the first caller gets
// true and a second caller in the same frame gets false. Press and release have separate marks, so
// consuming a press leaves the matching release available.
template <class Sets>
bool TryConsume(Sets& sets, bool release, int id, bool consume) {
  auto& source = release ? sets.released : sets.pressed;
  auto& marks = release ? sets.consumedRelease : sets.consumedPress;
  if (!source.Contains(id)) return false;
  if (marks.Contains(id)) return false;
  if (!consume) return true;
  marks.Add(id);
  return true;
}

// The state step shared by every kind of id.
template <class Set>
void StepButtonState(Set& pressed, Set& held, int id, bool down) {
  // An id moves by at most one stage per call, so this must run once per frame for each id. Down
  // for three polls and then up gives pressed, held, held, neither. A button down for a single
  // poll is pressed once and never held. Held is false during the press frame, so code asking
  // whether a button is down has to test both sets.
  if (pressed.Contains(id)) {
    if (down) held.Add(id);
    pressed.Remove(id);
  } else if (!held.Contains(id)) {
    if (down) pressed.Add(id);
  } else if (!down) {
    held.Remove(id);
  }
}

// A missing control counts as up for pressed and held, but leaves the released set as it was,
// since there is nothing to ask about a release.
template <class Sets>
void StepControl(Sets& sets, int id, const engine::ButtonControl* control) {
  const bool down = control != nullptr && control->IsPressed();
  StepButtonState(sets.pressed, sets.held, id, down);
  if (control == nullptr) return;
  // Release comes from the control's own report and not from the step above. The else branch is
  // what ends it: without the removal, an id released once would read as released in every later
  // frame.
  if (control->WasReleasedThisFrame()) {
    sets.released.Add(id);
  } else {
    sets.released.Remove(id);
  }
}

// Stops at the first match. The tests passed in are plain queries that change nothing, so the keys
// left untested lose nothing.
template <class Test>
bool AnyKey(std::span<const InputKey> keys, Test test) {
  for (InputKey key : keys) {
    if (test(key)) return true;
  }
  return false;
}

}  // namespace

ModalOwnerRegistry& InputState::ModalOwners() { return State().modalOwners; }

bool InputState::WasPlayerPressed(InputPlayer player, LogicalButton button) {
  const auto* sets = PadsOf(player);
  return sets != nullptr && sets->pressed.Contains(Id(button));
}

bool InputState::IsPlayerHeld(InputPlayer player, LogicalButton button) {
  const auto* sets = PadsOf(player);
  return sets != nullptr && sets->held.Contains(Id(button));
}

bool InputState::WasPlayerReleased(InputPlayer player, LogicalButton button) {
  const auto* sets = PadsOf(player);
  return sets != nullptr && sets->released.Contains(Id(button));
}

bool InputState::TryConsumePlayerPress(InputPlayer player, LogicalButton button, bool consume) {
  auto* sets = PadsOf(player);
  return sets != nullptr && TryConsume(*sets, false, Id(button), consume);
}

// Unlike TryConsumePlayerPress, this does not look at the pressed set. The result tells whether
// the mark is new, not whether the button was pressed.
bool InputState::ConsumePlayerPress(InputPlayer player, LogicalButton button) {
  auto* sets = PadsOf(player);
  return sets != nullptr && sets->consumedPress.Add(Id(button));
}

bool InputState::TryConsumePlayerRelease(InputPlayer player, LogicalButton button, bool consume) {
  auto* sets = PadsOf(player);
  return sets != nullptr && TryConsume(*sets, true, Id(button), consume);
}

void InputState::ConsumePlayerRelease(InputPlayer player, LogicalButton button) {
  if (auto* sets = PadsOf(player)) sets->consumedRelease.Add(Id(button));
}

bool InputState::WasPressed(LogicalButton button) { return WasPlayerPressed(InputPlayer::First, button); }
bool InputState::IsHeld(LogicalButton button) { return IsPlayerHeld(InputPlayer::First, button); }
bool InputState::WasReleased(LogicalButton button) { return WasPlayerReleased(InputPlayer::First, button); }
bool InputState::TryConsumePress(LogicalButton button, bool consume) {
  return TryConsumePlayerPress(InputPlayer::First, button, consume);
}
bool InputState::TryConsumeRelease(LogicalButton button, bool consume) {
  return TryConsumePlayerRelease(InputPlayer::First, button, consume);
}
bool InputState::ConsumePress(LogicalButton button) { return ConsumePlayerPress(InputPlayer::First, button); }
void InputState::ConsumeRelease(LogicalButton button) { ConsumePlayerRelease(InputPlayer::First, button); }

bool InputState::WasKeyPressed(InputKey key) { return State().keys.pressed.Contains(Id(key)); }
bool InputState::IsKeyHeld(InputKey key) { return State().keys.held.Contains(Id(key)); }
bool InputState::WasKeyReleased(InputKey key) { return State().keys.released.Contains(Id(key)); }
bool InputState::WasAnyKeyPressed(std::span<const InputKey> keys) { return AnyKey(keys, &WasKeyPressed); }
bool InputState::IsAnyKeyHeld(std::span<const InputKey> keys) { return AnyKey(keys, &IsKeyHeld); }
bool InputState::WasAnyKeyReleased(std::span<const InputKey> keys) { return AnyKey(keys, &WasKeyReleased); }
bool InputState::TryConsumeKeyPress(InputKey key, bool consume) {
  return TryConsume(State().keys, false, Id(key), consume);
}
bool InputState::TryConsumeKeyRelease(InputKey key, bool consume) {
  return TryConsume(State().keys, true, Id(key), consume);
}
bool InputState::ConsumeKeyPress(InputKey key) { return State().keys.consumedPress.Add(Id(key)); }
bool InputState::ConsumeKeyRelease(InputKey key) { return State().keys.consumedRelease.Add(Id(key)); }

bool InputState::WasMousePressed(MouseButtonId button) { return State().mouse.pressed.Contains(Id(button)); }
bool InputState::IsMouseHeld(MouseButtonId button) { return State().mouse.held.Contains(Id(button)); }
bool InputState::WasMouseReleased(MouseButtonId button) { return State().mouse.released.Contains(Id(button)); }
bool InputState::TryConsumeMousePress(MouseButtonId button, bool consume) {
  return TryConsume(State().mouse, false, Id(button), consume);
}
bool InputState::TryConsumeMouseRelease(MouseButtonId button, bool consume) {
  return TryConsume(State().mouse, true, Id(button), consume);
}
bool InputState::ConsumeMousePress(MouseButtonId button) { return State().mouse.consumedPress.Add(Id(button)); }
bool InputState::ConsumeMouseRelease(MouseButtonId button) {
  return State().mouse.consumedRelease.Add(Id(button));
}

float InputState::GetStickAxis(InputPlayer player, StickAxis axis) {
  const auto& map = State().playerToPad;
  const auto it = map.find(player);
  // A player can keep an assigned pad that has been unplugged or disabled, so finding an entry is
  // not enough; the pad must be usable before its sticks are read.
  if (it == map.end() || !IsPadUsable(it->second.get())) return 0.0f;
  engine::Gamepad& pad = *it->second;
  // Each axis is the difference of two opposite half-axes. With Left reading 0.7 and Right reading
  // 0, the horizontal value is 0 - 0.7 = -0.7.
  switch (axis) {
    case StickAxis::LeftHorizontal: return pad.LeftStick().Right().ReadValue() - pad.LeftStick().Left().ReadValue();
    case StickAxis::LeftVertical: return pad.LeftStick().Up().ReadValue() - pad.LeftStick().Down().ReadValue();
    case StickAxis::RightHorizontal: return pad.RightStick().Right().ReadValue() - pad.RightStick().Left().ReadValue();
    case StickAxis::RightVertical: return pad.RightStick().Up().ReadValue() - pad.RightStick().Down().ReadValue();
  }
  return 0.0f;
}

bool InputState::IsAnyButtonActive() {
  const auto& s = State();
  for (const auto& [player, sets] : s.pads) {
    if (!sets.held.Empty()) return true;
  }
  for (const auto& [player, sets] : s.pads) {
    if (!sets.pressed.Empty()) return true;
  }
  return !s.keys.held.Empty() || !s.keys.pressed.Empty() || !s.mouse.held.Empty() || !s.mouse.pressed.Empty();
}

// Tests both sets because a button is in pressed during its first frame and in held from the
// second.
bool InputState::IsAnyPadButtonDown(InputPlayer player) {
  const auto* sets = PadsOf(player);
  return sets != nullptr && (!sets->pressed.Empty() || !sets->held.Empty());
}

void InputState::Initialize() {
  auto& s = State();
  // Update calls this every frame, so the early return matters: a second AddPlayer for the first
  // player would throw.
  if (s.initialized) return;
  AddPlayer(InputPlayer::First);
  s.initialized = true;
  // Guarded by its own flag so that the device-change handler is subscribed once; a double
  // subscription would deliver each change twice.
  if (!s.followingDevices) {
    engine::InputSystem::DeviceChange().Add(&InputState::OnDeviceChange);
    s.followingDevices = true;
  }
}

// Clearing both player maps is what lets a later Initialize register the first player again
// without throwing. Pad assignments, the key and mouse sets and the paused flag keep their values;
// Reset clears those too. An Update after this call initialises everything again.
void InputState::Shutdown() {
  auto& s = State();
  s.initialized = false;
  s.rumbleLevels.clear();
  s.pads.clear();
  if (s.followingDevices) {
    engine::InputSystem::DeviceChange().Remove(&InputState::OnDeviceChange);
    s.followingDevices = false;
  }
}

bool InputState::IsInitialized() { return State().initialized; }

void InputState::AddPlayer(InputPlayer player) {
  auto& s = State();
  // Either map alone is enough to refuse, so the two stay in step: a registered player has both an
  // entry for rumble and one for buttons.
  if (s.rumbleLevels.contains(player) || s.pads.contains(player)) {
    throw std::logic_error("input player " + std::to_string(static_cast<int>(player)) + " is already registered");
  }
  s.rumbleLevels.emplace(player, PlayerRumble{});
  s.pads.emplace(player, detail::PadSets{});
}

void InputState::Update() {
  Initialize();
  if (State().paused) RecoveryCheck();
  // Forgetting the disconnected pads makes a pad plugged in again arrive as a new device,
  // which OnDeviceAdded gives to the player whose pad is gone.
  if (engine::Gamepad::Current() == nullptr) engine::InputSystem::FlushDisconnectedDevices();
  // Marks must go before the new poll. If a press is consumed in frame 10 and the button is
  // pressed again in frame 12, a mark left over from frame 10 would block the new press.
  ClearConsumed();
  PollPads();
  PollKeyboard();
  PollMouse();
  UpdateRumble();
}

void InputState::ClearConsumed() {
  auto& s = State();
  s.keys.ClearConsumed();
  s.mouse.ClearConsumed();
  for (auto& [player, sets] : s.pads) sets.ClearConsumed();
}

void InputState::PollPads() {
  auto& s = State();
  if (engine::Gamepad::Current() == nullptr) {
    // Nothing left to poll: what was down must not stay down (and a press must not repeat
    // every frame), so the sets empty without reporting a release.
    for (auto& [player, sets] : s.pads) sets.ClearDown();
    return;
  }
  // InputPlayer::None serves as the end of the player range. A player needs both an assigned pad
  // and registered sets to be polled.
  for (int p = 0; p < static_cast<int>(InputPlayer::None); ++p) {
    const auto player = static_cast<InputPlayer>(p);
    const auto padIt = s.playerToPad.find(player);
    if (padIt == s.playerToPad.end()) continue;
    detail::PadSets* sets = PadsOf(player);
    if (sets == nullptr) continue;
    engine::Gamepad* pad = padIt->second.get();
    // Another pad may still be current while this player's own pad is gone, so the check is
    // repeated per player and empties just that player's sets.
    if (!IsPadUsable(pad)) {
      sets->ClearDown();
      continue;
    }
    using B = LogicalButton;
    // Stick directions are polled as buttons here, using the press state of their controls. The
    // 0.2 threshold of UpdateAxisButton plays no part.
    UpdatePadButton(player, B::LeftStickUp, &pad->LeftStick().Up());
    UpdatePadButton(player, B::LeftStickDown, &pad->LeftStick().Down());
    UpdatePadButton(player, B::LeftStickRight, &pad->LeftStick().Right());
    UpdatePadButton(player, B::LeftStickLeft, &pad->LeftStick().Left());
    UpdatePadButton(player, B::RightStickUp, &pad->RightStick().Up());
    UpdatePadButton(player, B::RightStickDown, &pad->RightStick().Down());
    UpdatePadButton(player, B::RightStickRight, &pad->RightStick().Right());
    UpdatePadButton(player, B::RightStickLeft, &pad->RightStick().Left());
    UpdatePadButton(player, B::South, &pad->ButtonSouth());
    UpdatePadButton(player, B::East, &pad->ButtonEast());
    UpdatePadButton(player, B::West, &pad->ButtonWest());
    UpdatePadButton(player, B::North, &pad->ButtonNorth());
    UpdatePadButton(player, B::Select, &pad->SelectButton());
    UpdatePadButton(player, B::Start, &pad->StartButton());
    UpdatePadButton(player, B::LeftShoulder, &pad->LeftShoulder());
    UpdatePadButton(player, B::RightShoulder, &pad->RightShoulder());
    UpdatePadButton(player, B::LeftTrigger, &pad->LeftTrigger());
    UpdatePadButton(player, B::RightTrigger, &pad->RightTrigger());
    UpdatePadButton(player, B::LeftStickPress, &pad->LeftStickButton());
    UpdatePadButton(player, B::RightStickPress, &pad->RightStickButton());
    UpdatePadButton(player, B::DpadUp, &pad->Dpad().Up());
    UpdatePadButton(player, B::DpadDown, &pad->Dpad().Down());
    UpdatePadButton(player, B::DpadLeft, &pad->Dpad().Left());
    UpdatePadButton(player, B::DpadRight, &pad->Dpad().Right());
  }
}

void InputState::PollKeyboard() {
  engine::Keyboard* keyboard = engine::Keyboard::Current();
  if (keyboard == nullptr) {
    State().keys.ClearDown();
    return;
  }
  auto& keys = State().keys;
  // The key's own code picks the id, so the order of the keyboard's list does not matter.
  for (const engine::KeyControl* control : keyboard->AllKeys()) StepControl(keys, Id(control->KeyCode()), control);
}

void InputState::PollMouse() {
  engine::Mouse* mouse = engine::Mouse::Current();
  if (mouse == nullptr) {
    State().mouse.ClearDown();
    return;
  }
  UpdateMouseButton(MouseButtonId::Left, &mouse->LeftButton());
  UpdateMouseButton(MouseButtonId::Middle, &mouse->MiddleButton());
  UpdateMouseButton(MouseButtonId::Right, &mouse->RightButton());
  UpdateMouseButton(MouseButtonId::Back, &mouse->BackButton());
  UpdateMouseButton(MouseButtonId::Forward, &mouse->ForwardButton());
}

void InputState::UpdatePadButton(InputPlayer player, LogicalButton button, const engine::ButtonControl* control) {
  if (auto* sets = PadsOf(player)) StepControl(*sets, Id(button), control);
}

void InputState::UpdateKey(InputKey key, const engine::ButtonControl* control) {
  StepControl(State().keys, Id(key), control);
}

void InputState::UpdateMouseButton(MouseButtonId button, const engine::ButtonControl* control) {
  StepControl(State().mouse, Id(button), control);
}

void InputState::UpdateAxisButton(InputPlayer player, LogicalButton button, StickAxis axis, bool positive) {
  auto* sets = PadsOf(player);
  if (sets == nullptr) return;
  // The comparison is strict and signed by direction: with positive true, 0.25 counts as down and
  // 0.2 does not; with positive false, -0.25 counts and 0.25 does not. The steps below follow the
  // same pressed-to-held rule as StepButtonState.
  constexpr float kThreshold = 0.2f;
  const float x = GetStickAxis(player, axis);
  const bool beyond = positive ? x > kThreshold : x < -kThreshold;
  const int id = Id(button);
  if (sets->pressed.Contains(id)) {
    if (beyond) sets->held.Add(id);
    sets->pressed.Remove(id);
  } else if (!sets->held.Contains(id)) {
    if (beyond) sets->pressed.Add(id);
  } else if (!beyond) {
    sets->held.Remove(id);
  }
}

void InputState::Reset() {
  auto& s = State();
  // Unsubscribe while the flag can still be read. The assignment below sets it to false, and the
  // next Initialize would then subscribe a second time. Assigning in place keeps references from
  // State() valid, though what they refer to is now empty.
  if (s.followingDevices) engine::InputSystem::DeviceChange().Remove(&InputState::OnDeviceChange);
  s = detail::InputStateData{};
}

}  // namespace gamecore
