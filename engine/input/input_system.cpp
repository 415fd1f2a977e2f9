// The input system's device lists, current devices, notifications and host event queue.
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// Lives in the frame step the system gave a runtime; when that runtime is gone, so is the
// token, and the next use attaches to the new runtime.
struct AttachToken {
  Runtime* runtime = nullptr;
};

// Everything the system remembers between calls. An added device is in devices, a disconnected one
// in disconnected, and not in both; gamepads and mice are narrower views of devices, so Add,
// TakeOut and Reset must change them together.
struct SystemState {
  std::vector<std::shared_ptr<InputDevice>> devices;
  std::vector<std::shared_ptr<InputDevice>> disconnected;
  std::vector<std::shared_ptr<Gamepad>> gamepads;
  std::shared_ptr<Keyboard> currentKeyboard;
  std::shared_ptr<Mouse> currentMouse;
  std::shared_ptr<Gamepad> currentGamepad;
  // Events waiting for the next update; applying holds the batch the running update is working
  // through.
  std::vector<InputEvent> queue;
  std::vector<InputEvent> applying;
  std::vector<Mouse*> mice;  // the added mice, for the per-update wheel reset
  // One above the highest serial handed out since start-up or the last Reset.
  int nextSerial = 0;
  // Weak, so that this state does not keep the token alive after the runtime drops its frame step.
  std::weak_ptr<AttachToken> attached;
  InputSystem::DeviceChangeEvent deviceChange{"engine::InputSystem::DeviceChange"};
};

// Built on first use and kept for the process, so devices and queued events outlive any one
// runtime.
SystemState& S() {
  static SystemState state;
  return state;
}

// Compares addresses, so it works on a list of any device type and does nothing when the device is
// absent. The order of the remaining entries is kept.
template <class T>
void EraseDevice(std::vector<std::shared_ptr<T>>& list, const InputDevice* device) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::shared_ptr<T>& d) { return d.get() == device; }),
             list.end());
}

}  // namespace

void InputSystem::EnsureAttached() {
  Runtime* runtime = Runtime::TryCurrent();
  // Without a runtime, devices and events are still stored; a later add or queue call made under a
  // runtime attaches the step.
  if (runtime == nullptr) return;
  auto& s = S();
  // The lock fails once the old runtime's step is destroyed, and the pointer check catches a
  // different runtime becoming current.
  if (auto token = s.attached.lock(); token && token->runtime == runtime) return;
  auto token = std::make_shared<AttachToken>(AttachToken{runtime});
  s.attached = token;
  // The body never uses token, but capturing it is what keeps the weak reference valid. Without
  // the capture, every later call would add another step and Update would run several times a
  // frame.
  runtime->AddFrameStep(FramePhase::Input, [token] { InputSystem::Update(); });
}

std::shared_ptr<Keyboard> InputSystem::AddKeyboard(std::string name) {
  auto keyboard = std::make_shared<Keyboard>(std::move(name));
  Add(keyboard, InputDeviceChange::Added);
  return keyboard;
}

std::shared_ptr<Mouse> InputSystem::AddMouse(std::string name) {
  auto mouse = std::make_shared<Mouse>(std::move(name));
  Add(mouse, InputDeviceChange::Added);
  return mouse;
}

std::shared_ptr<Gamepad> InputSystem::AddGamepad(std::string name, int serial) {
  auto& s = S();
  if (serial < 0) serial = s.nextSerial;
  // Keeps automatic serials clear of explicit ones: after a pad with serial 5 the next automatic
  // serial is 6, and adding serial 2 then leaves it at 6.
  s.nextSerial = std::max(s.nextSerial, serial + 1);
  auto pad = std::make_shared<Gamepad>(std::move(name), serial);
  Add(pad, InputDeviceChange::Added);
  return pad;
}

std::shared_ptr<Gamepad> InputSystem::ConnectGamepad(int serial, std::string name) {
  auto& s = S();
  for (const auto& device : s.disconnected) {
    auto pad = std::dynamic_pointer_cast<Gamepad>(device);
    if (pad && pad->Serial() == serial) {
      // Reconnecting erases the entry being looped over, so the loop must end here; pad is its own
      // reference and stays valid.
      ReconnectDevice(*pad);
      return pad;
    }
  }
  // A pad that is already added is returned as it is, with no notification and no change of
  // current pad.
  if (Gamepad* existing = FindGamepad(serial)) {
    return std::static_pointer_cast<Gamepad>(existing->shared_from_this());
  }
  return AddGamepad(std::move(name), serial);
}

// Lists, added flag and current device are all settled before the notification, so a listener sees
// the device fully in place. Nothing checks for duplicates: callers pass a device that is not in
// the lists.
void InputSystem::Add(const std::shared_ptr<InputDevice>& device, InputDeviceChange change) {
  EnsureAttached();
  auto& s = S();
  device->added_ = true;
  s.devices.push_back(device);
  if (auto pad = std::dynamic_pointer_cast<Gamepad>(device)) s.gamepads.push_back(pad);
  if (auto* mouse = dynamic_cast<Mouse*>(device.get())) s.mice.push_back(mouse);
  MakeCurrent(*device);
  s.deviceChange.Raise(device, change);
}

void InputSystem::TakeOut(InputDevice& device, InputDeviceChange change) {
  auto& s = S();
  if (!device.added_) {
    // A disconnected device has already left the other lists, so removing it only forgets it,
    // without a notification.
    if (change == InputDeviceChange::Removed) EraseDevice(s.disconnected, &device);
    return;
  }
  // The erasures below may drop the last other reference; this one keeps the device alive through
  // the notification.
  const std::shared_ptr<InputDevice> held = device.shared_from_this();
  device.added_ = false;
  EraseDevice(s.devices, &device);
  EraseDevice(s.gamepads, &device);
  std::erase(s.mice, &device);
  if (s.currentKeyboard.get() == &device) s.currentKeyboard.reset();
  if (s.currentMouse.get() == &device) s.currentMouse.reset();
  if (s.currentGamepad.get() == &device) s.currentGamepad.reset();
  // Stored before the notification, so a listener can already find the device among the
  // disconnected ones or reconnect it.
  if (change == InputDeviceChange::Disconnected) s.disconnected.push_back(held);
  s.deviceChange.Raise(held, change);
}

void InputSystem::RemoveDevice(InputDevice& device) { TakeOut(device, InputDeviceChange::Removed); }

void InputSystem::DisconnectDevice(InputDevice& device) {
  TakeOut(device, InputDeviceChange::Disconnected);
}

bool InputSystem::ReconnectDevice(InputDevice& device) {
  auto& s = S();
  auto it = std::find_if(s.disconnected.begin(), s.disconnected.end(),
                         [&](const auto& d) { return d.get() == &device; });
  if (it == s.disconnected.end()) return false;
  // Copied before the erase, which destroys the list's own reference. The same object then goes to
  // the end of the device list.
  const std::shared_ptr<InputDevice> held = *it;
  s.disconnected.erase(it);
  Add(held, InputDeviceChange::Reconnected);
  return true;
}

// Drops only the system's references; a device held elsewhere lives on, but ReconnectDevice now
// returns false for it.
void InputSystem::FlushDisconnectedDevices() { S().disconnected.clear(); }

void InputSystem::DisableDevice(InputDevice& device) {
  // Repeated calls stop here, so listeners hear of each change once.
  if (device.disabledByProgram_) return;
  device.disabledByProgram_ = true;
  S().deviceChange.Raise(device.shared_from_this(), InputDeviceChange::Disabled);
}

// Clears only the program's own flag: a device also disabled in the background still reports
// Enabled() as false after this.
void InputSystem::EnableDevice(InputDevice& device) {
  if (!device.disabledByProgram_) return;
  device.disabledByProgram_ = false;
  S().deviceChange.Raise(device.shared_from_this(), InputDeviceChange::Enabled);
}

// The live list, not a copy: adding or removing devices while looping over it invalidates the
// iterators.
const std::vector<std::shared_ptr<InputDevice>>& InputSystem::Devices() {
  return S().devices;
}

const std::vector<std::shared_ptr<InputDevice>>& InputSystem::DisconnectedDevices() {
  return S().disconnected;
}

Gamepad* InputSystem::FindGamepad(int serial) {
  for (const auto& pad : S().gamepads) {
    if (pad->Serial() == serial) return pad.get();
  }
  return nullptr;
}

InputSystem::DeviceChangeEvent& InputSystem::DeviceChange() { return S().deviceChange; }

void InputSystem::QueueEvent(const InputEvent& event) {
  EnsureAttached();
  S().queue.push_back(event);
}

// The slots share ownership, so the device must already be held by a shared_ptr. Only the slot of
// its own kind changes.
void InputSystem::MakeCurrent(InputDevice& device) {
  auto& s = S();
  if (auto* keyboard = dynamic_cast<Keyboard*>(&device)) {
    s.currentKeyboard = std::static_pointer_cast<Keyboard>(keyboard->shared_from_this());
  } else if (auto* mouse = dynamic_cast<Mouse*>(&device)) {
    s.currentMouse = std::static_pointer_cast<Mouse>(mouse->shared_from_this());
  } else if (auto* pad = dynamic_cast<Gamepad*>(&device)) {
    s.currentGamepad = std::static_pointer_cast<Gamepad>(pad->shared_from_this());
  }
}

void InputSystem::Update() {
  auto& s = S();
  // Advanced before any event is applied, so devices touched below carry this update's number.
  ++detail::InputUpdateCounter();
  // The wheel reports movement per update: it reads 0 again unless it turns.
  for (Mouse* mouse : s.mice) {
    // Read before the queue is applied, so it keeps the pointer's place at the start of the update
    // however many moves follow.
    mouse->positionBeforeUpdate_ = mouse->Position().ReadValue();
    const InputVector2 scroll = mouse->Scroll().ReadRawValue();
    if (scroll.x != 0.0f || scroll.y != 0.0f) mouse->Scroll().SetValue({});
  }
  // The swap leaves queue empty, so events queued by listeners during this loop wait for the next
  // update and cannot disturb the iteration.
  s.applying.swap(s.queue);
  for (const InputEvent& event : s.applying) Apply(event);
  // Without this, the next swap would put the old events back in the queue, to be applied again.
  s.applying.clear();
}

std::int64_t InputSystem::UpdateCount() { return detail::InputUpdateCounter(); }

// Events are dropped silently when their target device is absent. Keyboard and mouse events go to
// the current device or else the first one added, while pad events must match a serial.
void InputSystem::Apply(const InputEvent& event) {
  auto& s = S();
  auto touch = [&](InputDevice& device) {
    device.updatedIn_ = detail::InputUpdateCounter();
    MakeCurrent(device);
  };
  auto keyboard = [&]() -> Keyboard* {
    if (s.currentKeyboard) return s.currentKeyboard.get();
    for (const auto& d : s.devices) {
      if (auto* k = dynamic_cast<Keyboard*>(d.get())) return k;
    }
    return nullptr;
  };
  auto mouse = [&]() -> Mouse* {
    if (s.currentMouse) return s.currentMouse.get();
    for (const auto& d : s.devices) {
      if (auto* m = dynamic_cast<Mouse*>(d.get())) return m;
    }
    return nullptr;
  };
  switch (event.kind) {
    case InputEventKind::Key:
      if (Keyboard* k = keyboard()) {
        // A key without a control neither stamps the keyboard nor makes it current.
        if (KeyControl* control = k->FindKey(event.key)) {
          control->SetValue(event.down ? 1.0f : 0.0f);
          touch(*k);
        }
      }
      return;
    case InputEventKind::MouseMove:
      if (Mouse* m = mouse()) {
        m->Position().SetValue({event.x, event.y});
        touch(*m);
      }
      return;
    case InputEventKind::MouseButton:
      if (Mouse* m = mouse()) {
        m->Button(event.mouseButton).SetValue(event.down ? 1.0f : 0.0f);
        touch(*m);
      }
      return;
    case InputEventKind::MouseScroll:
      if (Mouse* m = mouse()) {
        // Update has zeroed the wheel first, so scrolls of 1 and 2 in one update read 3.
        const InputVector2 sum = m->Scroll().ReadRawValue();
        m->Scroll().SetValue({sum.x + event.x, sum.y + event.y});
        touch(*m);
      }
      return;
    case InputEventKind::PadButton:
      if (Gamepad* pad = FindGamepad(event.pad)) {
        pad->Button(event.padButton).SetValue(event.down ? 1.0f : 0.0f);
        touch(*pad);
      }
      return;
    case InputEventKind::PadTrigger:
      if (Gamepad* pad = FindGamepad(event.pad)) {
        (event.left ? pad->LeftTrigger() : pad->RightTrigger()).SetValue(event.x);
        touch(*pad);
      }
      return;
    case InputEventKind::PadStick:
      if (Gamepad* pad = FindGamepad(event.pad)) {
        (event.left ? pad->LeftStick() : pad->RightStick()).SetValue({event.x, event.y});
        touch(*pad);
      }
      return;
    case InputEventKind::PadConnect:
      // Takes effect at once, so later events in the same batch already reach the pad.
      ConnectGamepad(event.pad);
      return;
    case InputEventKind::PadDisconnect:
      if (Gamepad* pad = FindGamepad(event.pad)) DisconnectDevice(*pad);
      return;
    case InputEventKind::PadRemove:
      if (Gamepad* pad = FindGamepad(event.pad)) RemoveDevice(*pad);
      return;
  }
}

// Raises no notifications. The attachment and the update counter are kept, so the runtime's
// existing step goes on serving the system.
void InputSystem::Reset() {
  auto& s = S();
  // Devices may still be held elsewhere, and those must stop reporting themselves as added.
  for (const auto& device : s.devices) device->added_ = false;
  s.devices.clear();
  s.disconnected.clear();
  s.gamepads.clear();
  s.mice.clear();
  s.currentKeyboard.reset();
  s.currentMouse.reset();
  s.currentGamepad.reset();
  s.queue.clear();
  s.applying.clear();
  s.nextSerial = 0;
  s.deviceChange.RemoveAllListeners();
}

// Null when no keyboard is current. The pointer does not own the device, so it should not be kept
// past a removal.
Keyboard* Keyboard::Current() {
  return S().currentKeyboard.get();
}

Mouse* Mouse::Current() {
  return S().currentMouse.get();
}

Gamepad* Gamepad::Current() {
  return S().currentGamepad.get();
}

const std::vector<std::shared_ptr<Gamepad>>& Gamepad::All() {
  return S().gamepads;
}

}  // namespace engine
