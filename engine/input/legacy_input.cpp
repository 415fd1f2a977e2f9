// Legacy input queries and the system cursor flag.
#include "engine/input/legacy_input.h"

#include "engine/input/gamepad.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"

namespace engine {

Vector3 LegacyInput::MousePosition() {
  Mouse* mouse = Mouse::Current();
  if (mouse == nullptr) return {};
  const InputVector2 p = mouse->Position().ReadValue();
  return {p.x, p.y, 0.0f};
}

std::vector<std::string> LegacyInput::GetJoystickNames() {
  std::vector<std::string> names;
  for (const auto& device : InputSystem::Devices()) {
    if (dynamic_cast<const Gamepad*>(device.get()) != nullptr) names.push_back(device->Name());
  }
  return names;
}

}  // namespace engine
