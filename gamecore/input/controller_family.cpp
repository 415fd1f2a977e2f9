// The controller-family guess.
#include "gamecore/input/controller_family.h"

#include <algorithm>
#include <cctype>

#include "engine/input/legacy_input.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_names.h"

namespace gamecore {

// Turns a joystick name into a family number by the text parts it contains. Detect answers for a
// handheld first, then for an empty joystick list, and otherwise passes the lower-cased first name
// here; the search is case-sensitive, so the lowering has to come first.
int ControllerFamily::FromLowerCaseName(const std::string& name) {
  namespace n = input_names;
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  if (has(n::kFamilyTextA) && has(n::kFamilyTextB)) return 0;
  if (has(n::kFamilyTextA) && has(n::kFamilyTextC)) return 1;
  // The digit may stand anywhere in the name, and 3 is tried before 4: part D with both digits
  // gives 2.
  if (has(n::kFamilyTextD) && has("3")) return 2;
  if (has(n::kFamilyTextD) && has("4")) return 3;
  if (has(n::kFamilyTextG) && has("3")) return 2;
  if (has(n::kFamilyTextG) && has("4")) return 3;
  return 0;
}

int ControllerFamily::Detect() {
  if (InputLinks::IsHandheld()) return kHandheld;
  const std::vector<std::string> names = engine::LegacyInput::GetJoystickNames();
  if (names.empty()) return kDefault;
  // Only the first joystick is judged, even when its name is empty and others follow.
  std::string lower = names.front();
  // The engine's current culture is the invariant one: plain ASCII lower-casing.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return FromLowerCaseName(lower);
}

}  // namespace gamecore
