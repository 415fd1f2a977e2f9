// The input system: the devices the host has plugged in, which of them is current, the
// device-change notification, and the queue of host events that the frame's input step
// applies (FramePhase::Input, before any component runs).
//
// A device that receives input, or is added or reconnected, becomes the current one of its
// kind; when the current device goes away there is none until another is added or used.
// Device changes are raised as they happen: Added, Removed, Disconnected, Reconnected,
// Enabled, Disabled. A disconnected device is remembered so that plugging it in again
// reconnects the same device, until FlushDisconnectedDevices forgets it.
//
// Main thread only. The system attaches its step to the current runtime when the host first
// adds a device or queues an event there; the host does both outside the frame's steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_event.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

namespace engine {

class InputSystem {
 public:
  using DeviceChangeEvent = Event<const std::shared_ptr<InputDevice>&, InputDeviceChange>;

  static std::shared_ptr<Keyboard> AddKeyboard(std::string name = "Keyboard");
  static std::shared_ptr<Mouse> AddMouse(std::string name = "Mouse");
  // serial -1: the next unused serial.
  static std::shared_ptr<Gamepad> AddGamepad(std::string name = "Gamepad", int serial = -1);
  // Plugs in the pad with this serial: a remembered disconnected pad reconnects, otherwise a
  // new pad is added.
  static std::shared_ptr<Gamepad> ConnectGamepad(int serial, std::string name = "Gamepad");
  static void RemoveDevice(InputDevice& device);
  static void DisconnectDevice(InputDevice& device);
  // A remembered disconnected device comes back; false when it is not remembered.
  static bool ReconnectDevice(InputDevice& device);
  // Forgets every remembered disconnected device.
  static void FlushDisconnectedDevices();
  static void DisableDevice(InputDevice& device);
  static void EnableDevice(InputDevice& device);

  // Added devices in the order they were added.
  static const std::vector<std::shared_ptr<InputDevice>>& Devices();
  static const std::vector<std::shared_ptr<InputDevice>>& DisconnectedDevices();
  // The added gamepad with this serial, or none.
  static Gamepad* FindGamepad(int serial);

  static DeviceChangeEvent& DeviceChange();

  // Host side: queues an event for the next input step.
  static void QueueEvent(const InputEvent& event);
  // The input step: begins a new update and applies the queued events in order. The runtime
  // runs it once per frame.
  static void Update();
  // Updates begun since start-up.
  static std::int64_t UpdateCount();

  static void Reset();

 private:
  friend class Keyboard;
  friend class Mouse;
  friend class Gamepad;
  static void EnsureAttached();
  static void Apply(const InputEvent& event);
  static void MakeCurrent(InputDevice& device);
  static void Add(const std::shared_ptr<InputDevice>& device, InputDeviceChange change);
  static void TakeOut(InputDevice& device, InputDeviceChange change);
};

}  // namespace engine
