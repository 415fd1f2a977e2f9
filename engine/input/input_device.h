// Input devices as the input system keeps them: a name, whether the device is still added to
// the system and enabled, whether it received input in the latest update, and its controls in
// their fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_update_counter.h"

namespace engine {

class InputControl;
class ButtonControl;

// What happened to a device; the numbers are those the notification carries.
enum class InputDeviceChange : std::int32_t {
  Added = 0,
  Removed = 1,
  Disconnected = 2,
  Reconnected = 3,
  Enabled = 4,
  Disabled = 5,
};

class InputDevice : public std::enable_shared_from_this<InputDevice> {
 public:
  virtual ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Unique for the life of the process.
  std::int32_t DeviceId() const { return deviceId_; }
  const std::string& Name() const { return name_; }

  // Still part of the input system (false once removed or disconnected).
  bool Added() const { return added_; }
  // Enabled unless disabled by the program, disabled while the application is in the
  // background, or disabled by the host's runtime.
  bool Enabled() const { return !disabledByProgram_ && !disabledInBackground_ && !disabledInRuntime_; }
  bool DisabledByProgram() const { return disabledByProgram_; }
  bool DisabledWhileInBackground() const { return disabledInBackground_; }
  bool DisabledInRuntime() const { return disabledInRuntime_; }
  // Host side: the background and runtime states (the program's state goes through
  // InputSystem::DisableDevice and EnableDevice).
  void SetDisabledWhileInBackground(bool disabled) { disabledInBackground_ = disabled; }
  void SetDisabledInRuntime(bool disabled) { disabledInRuntime_ = disabled; }

  // Received input in the latest input update.
  bool WasUpdatedThisFrame() const { return updatedIn_ == detail::InputUpdateCounter(); }

  // Every control, children after their parent, in the device's fixed order.
  const std::vector<InputControl*>& AllControls() const { return controls_; }

 protected:
  explicit InputDevice(std::string name);

 private:
  friend class InputSystem;
  friend class InputControl;

  std::int32_t deviceId_;
  std::string name_;
  bool added_ = false;
  bool disabledByProgram_ = false;
  bool disabledInBackground_ = false;
  bool disabledInRuntime_ = false;
  std::int64_t updatedIn_ = -1;  // the input update in which the device last received input
  std::vector<InputControl*> controls_;
};

}  // namespace engine
