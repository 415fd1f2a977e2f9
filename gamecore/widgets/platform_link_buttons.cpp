// The platform link and its inputs.
#include "gamecore/widgets/platform_link_buttons.h"

#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {
namespace {
// Opens the link for the current language on a pad or key press while Listening is set. Update
// tries the pad button first and the key second, so one frame opens the link at most once.
bool IsInputFieldSelected() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  return selected != nullptr && selected->GetComponent<engine::ui::InputField>() != nullptr;
}
}  // namespace

std::string PlatformLinkButtons::LinkForCurrentLanguage() {
  const std::string& code = Localization::CurrentLanguage();
  // The code must equal the table's entry exactly, and the first match wins.
  for (const auto& [language, link] : kPlatformLinks) {
    if (code == language) return std::string(link);
  }
  return kPlatformLinkDefault;
}

// The link is looked up at each opening, so it follows language changes. Listening and the
// keyboard check guard only Update, not this call.
void PlatformLinkButtons::OpenLink() { PlatformServices::OpenUrl(LinkForCurrentLanguage()); }

void PlatformLinkButtons::Update() {
  if (!Listening) return;
  // Leaves before either press is consumed, so the open keyboard can still use it.
  if (const OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) return;
  if (InputState::TryConsumePress(PadButton, true)) {
    OpenLink();
  } else if (IsInputFieldSelected()) {
    // The default key is a letter that can be typed, so its press is left unconsumed for the
    // field.
    return;
  } else if (InputState::TryConsumeKeyPress(Key, true)) {
    OpenLink();
  }
}

}  // namespace gamecore
