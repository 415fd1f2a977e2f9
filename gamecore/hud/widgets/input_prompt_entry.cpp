// One prompt glyph.
#include "gamecore/hud/widgets/input_prompt_entry.h"

#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

// Chooses a prompt's glyph: the setters store their value and run Refresh, which picks the pad or
// keyboard branch by the input mode, and the branch looks the sprite up in the icon library. The
// library is fetched anew for each lookup, and only after the checks for 0, so a skipped glyph
// does not need it.
InputIconLibrary& Library() {
  InputIconLibrary* library = InputIconLibrary::Instance();
  if (library == nullptr) throw engine::MissingReferenceError("InputIconLibrary::Instance is missing");
  return *library;
}

}  // namespace

void InputPromptEntry::Refresh() {
  if (InputMode::IsGamepadMode()) {
    ShowPadGlyph();
  } else {
    ShowKeyboardGlyph();
  }
}

void InputPromptEntry::ShowPadGlyph() {
  int button = 0;
  switch (Mode) {
    case PromptButtonMode::Confirm:
      button = PlatformServices::IsStandardConfirmLayout() ? CoreHelpers::kSouthFaceButton
                                                           : CoreHelpers::kEastFaceButton;
      break;
    case PromptButtonMode::Cancel:
      button = CoreHelpers::CancelButtonId();
      break;
    default:
      button = PadButton;
      // Only this case can skip: Confirm and Cancel go on to the lookup without a check for 0.
      if (button == 0) return;
      break;
  }
  // The lookup is fixed to the first player; an entry holds no player of its own.
  engine::ui::Sprite* sprite = Library().IconForButton(InputPlayer::First, button);
  Image->SetSprite(sprite);
}

void InputPromptEntry::ShowKeyboardGlyph() {
  if (KeyboardKey == 0) return;
  engine::ui::Sprite* sprite = Library().IconForControlIndex(KeyboardKey);
  Image->SetSprite(sprite);
}

void InputPromptEntry::SetKeyboardKey(std::int32_t key) {
  KeyboardKey = key;
  Refresh();
}

void InputPromptEntry::SetPadButton(std::int32_t button) {
  PadButton = button;
  Refresh();
}

void InputPromptEntry::SetMode(PromptButtonMode mode) {
  Mode = mode;
  Refresh();
}

}  // namespace gamecore
