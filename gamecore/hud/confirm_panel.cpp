// ConfirmPanel: show, close, submit input and glyphs.
#include "gamecore/hud/confirm_panel.h"

#include "engine/core/time.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// The west face submits the text (the south face types on the on-screen keyboard).
constexpr int kSubmitPadButton = 3;

// Narrowed to the type of inputFrameStamp, so that IsOpen compares two values that went through
// the same cast.
std::int32_t FrameNumber() { return static_cast<std::int32_t>(engine::Time::FrameCount()); }

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* live = text.Get()) live->SetText(value);
}

}  // namespace

bool ConfirmPanel::CanvasShown() const {
  const engine::ui::Canvas* canvas = panelCanvas.Get();
  return canvas != nullptr && canvas->Enabled();
}

// Closing in frame 120 stamps 120, so this stays true for the rest of that frame and turns false
// in frame 121. Code that checks it later in the closing frame still sees the panel as open and
// can leave the closing key press alone.
bool ConfirmPanel::IsOpen() const { return CanvasShown() || FrameNumber() == inputFrameStamp; }

void ConfirmPanel::Show(const std::string& title, const std::string& text, const std::string& initialText,
                        const std::string& firstLabelText, const std::string& secondLabelText, TextCallback first,
                        Callback second) {
  // Returns before anything is written, so a panel that is already up keeps its texts and
  // callbacks.
  if (text.empty()) return;
  SetText(titleText, title);
  SetText(messageText, text);
  if (engine::ui::InputField* field = inputField.Get()) field->SetText(initialText);
  SetText(firstLabel, firstLabelText);
  SetText(secondLabel, secondLabelText);
  RefreshGlyphs();
  // Callbacks of an earlier show that were not run yet are replaced here without being called.
  onFirst = std::move(first);
  onSecond = std::move(second);
  if (engine::GameObject* button = firstButtonRoot.Get()) button->SetActive(true);
  // An empty second label turns the dialog into one with a single button.
  if (engine::GameObject* button = secondButtonRoot.Get()) button->SetActive(!secondLabelText.empty());
  if (engine::ui::Canvas* canvas = panelCanvas.Get()) canvas->SetEnabled(true);
  if (engine::GameObject* panel = panelRoot.Get()) panel->SetActive(true);
  // Done last, once the canvas and the root are switched on, so the field is selected in a panel
  // that is already up.
  if (engine::ui::InputField* field = inputField.Get()) UISelection::Select(field, false);
}

void ConfirmPanel::Close() {
  // Both keys are marked however the panel was closed, including by a button, the gamepad or a
  // direct call to Close.
  KeyBindings::MarkKeyUsed(engine::Key::Enter);
  KeyBindings::MarkKeyUsed(engine::Key::Escape);
  if (engine::ui::Canvas* canvas = panelCanvas.Get()) canvas->SetEnabled(false);
  if (engine::GameObject* panel = panelRoot.Get()) panel->SetActive(false);
  inputFrameStamp = FrameNumber();
}

void ConfirmPanel::Submit() {
  // Closing comes before the callback, so a callback that shows the panel again leaves it open; in
  // the other order the new panel would be closed at once. The text is copied out of the field
  // first, so such a show cannot change what the callback received.
  Close();
  const engine::ui::InputField* field = inputField.Get();
  const std::string text = field != nullptr ? field->Text() : std::string();
  // A copy: the callback may show the panel again, which replaces the stored one.
  if (TextCallback callback = onFirst) callback(text);
}

void ConfirmPanel::OnFirstButton() { Submit(); }

void ConfirmPanel::OnSecondButton() {
  Close();
  // Copied and run after Close for the same reasons as in Submit; an empty callback just leaves
  // the panel closed.
  if (Callback callback = onSecond) callback();
}

// Chooses the glyphs by the input mode at the time of the call. Show calls it on each opening and
// the controls-changed event calls it in between, so it may also run while the panel is hidden.
// Without an icon library the glyphs stay as they are.
void ConfirmPanel::RefreshGlyphs() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) return;
  engine::ui::Sprite* first = nullptr;
  engine::ui::Sprite* second = nullptr;
  if (InputMode::IsGamepadMode()) {
    first = icons->IconForButton(InputPlayer::First, kSubmitPadButton);
    second = icons->IconForButton(InputPlayer::First, CoreHelpers::CancelButtonId());
  } else {
    first = icons->IconForControlIndex(static_cast<int>(engine::Key::Enter));
    second = icons->IconForControlIndex(static_cast<int>(engine::Key::Escape));
  }
  if (ImageSizeFromSprite* glyph = firstGlyph.Get()) glyph->SetSprite(first);
  if (ImageSizeFromSprite* glyph = secondGlyph.Get()) glyph->SetSprite(second);
}

void ConfirmPanel::Start() {
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&ConfirmPanel::RefreshGlyphs>(this));
}

void ConfirmPanel::Update() {
  if (!CanvasShown()) return;
  const OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance();
  // Leaves the presses unconsumed while the on-screen keyboard is open, since they belong to the
  // keyboard then.
  if (keyboard != nullptr && keyboard->IsOpen()) return;
  // If Enter is consumed, the gamepad button is not tested, so one frame submits at most once.
  const bool submitted = InputState::TryConsumeKeyPress(engine::Key::Enter, true) ||
                         InputState::TryConsumePlayerPress(InputPlayer::First,
                                                           static_cast<LogicalButton>(kSubmitPadButton), true);
  if (submitted) Submit();
}

void ConfirmPanel::OnDestroy() {
  // Replaces the subscription made in Start, whose delegate points at this object and must not
  // outlive it.
  bindingsSubscription_ = engine::Subscription();
  engine::SceneInstance<ConfirmPanel>::Release(this);
}

}  // namespace gamecore
