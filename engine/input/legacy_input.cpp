// Legacy input queries and the system cursor flag.
#include "engine/input/legacy_input.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"

namespace engine {

// Answers polled input questions by asking the current keyboard or mouse on each call; nothing is
// stored between calls. Without the device a query gives a neutral answer: a zero vector, false or
// 0. GetAxis and GetButtonDown translate a name into such reads, going through GetKey and
// GetKeyDown for keys, and log an error for a name they do not know.
Vector3 LegacyInput::MousePosition() {
  Mouse* mouse = Mouse::Current();
  if (mouse == nullptr) return {};
  const InputVector2 p = mouse->Position().ReadValue();
  return {p.x, p.y, 0.0f};
}

std::vector<std::string> LegacyInput::GetJoystickNames() {
  std::vector<std::string> names;
  for (const auto& device : InputSystem::Devices()) {
    // The cast gives null for a device that is not a Gamepad, which leaves it out.
    if (dynamic_cast<const Gamepad*>(device.get()) != nullptr) names.push_back(device->Name());
  }
  return names;
}

namespace {

struct KeyAxis {
  const char* name;
  Key negative;
  Key positive;
  Key altNegative;
  Key altPositive;
};
constexpr KeyAxis kKeyAxes[] = {
    {LegacyInput::kHorizontalAxis, Key::A, Key::D, Key::LeftArrow, Key::RightArrow},
    {LegacyInput::kVerticalAxis, Key::S, Key::W, Key::DownArrow, Key::UpArrow},
};

bool Held(Key key) { return LegacyInput::GetKey(key); }

}  // namespace

bool LegacyInput::GetKey(Key key) {
  Keyboard* keyboard = Keyboard::Current();
  const KeyControl* control = keyboard != nullptr ? keyboard->FindKey(key) : nullptr;
  return control != nullptr && control->IsPressed();
}

bool LegacyInput::GetKeyDown(Key key) {
  Keyboard* keyboard = Keyboard::Current();
  const KeyControl* control = keyboard != nullptr ? keyboard->FindKey(key) : nullptr;
  return control != nullptr && control->WasPressedThisFrame();
}

bool LegacyInput::GetMouseButtonDown(int button) {
  Mouse* mouse = Mouse::Current();
  // Checked before the cast, since MouseButton names just 0 to 4; 3 and 4 reach the forward and
  // back buttons.
  if (mouse == nullptr || button < 0 || button > 4) return false;
  return mouse->Button(static_cast<MouseButton>(button)).WasPressedThisFrame();
}

bool LegacyInput::MousePresent() {
  Mouse* mouse = Mouse::Current();
  if (mouse == nullptr) return false;
  const InputVector2 p = mouse->Position().ReadValue();
  // The far edges are exclusive: at a width of 800, x = 799 is inside and x = 800 is outside.
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::Width()) &&
         p.y < static_cast<float>(Screen::Height());
}

float LegacyInput::GetAxis(std::string_view name) {
  for (const KeyAxis& axis : kKeyAxes) {
    if (name != axis.name) continue;
    float value = 0.0f;
    // Either key counts once for its side: D with RightArrow gives 1, not 2, and D with LeftArrow
    // gives 1 - 1 = 0.
    if (Held(axis.positive) || Held(axis.altPositive)) value += 1.0f;
    if (Held(axis.negative) || Held(axis.altNegative)) value -= 1.0f;
    return value;
  }
  if (name == kMouseXAxis || name == kMouseYAxis) {
    Mouse* mouse = Mouse::Current();
    // A known axis without a mouse reads 0 and logs nothing.
    if (mouse == nullptr) return 0.0f;
    const InputVector2 delta = mouse->PositionDelta();
    return name == kMouseXAxis ? delta.x : delta.y;
  }
  Debug::LogError("LegacyInput: no input axis named " + std::string(name));
  return 0.0f;
}

bool LegacyInput::GetButtonDown(std::string_view name) {
  if (name == kJumpButton) return GetKeyDown(Key::Space);
  Debug::LogError("LegacyInput: no input button named " + std::string(name));
  return false;
}

}  // namespace engine
