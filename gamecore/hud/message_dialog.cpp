// MessageDialog: show, queueing, close, confirm input and glyphs.
#include "gamecore/hud/message_dialog.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/coro/coroutine.h"
#include "engine/coro/waits.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// Runs one modal box from show to callback. Show fills the widgets, activates the panel and pushes
// the input context; a show that finds the panel up goes to a coroutine that retries once per
// frame. A confirm press or a button click closes the box first and then calls the stored
// callback, while a direct Close calls none. Two pieces of state tie this together:
// inputFrameStamp, which delays confirm input and queued shows, and coveredContexts_, which counts
// contexts that Close could not pop because another lay on top.
std::int32_t FrameNumber() { return static_cast<std::int32_t>(engine::Time::FrameCount()); }

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* live = text.Get()) live->SetText(value);
}

// The arguments of one queued show.
struct MessageDialogShowArgs {
  std::string title;
  std::string text;
  std::string firstLabel;
  std::string secondLabel;
  // Held as a reference because the wait can outlast the sprite; if it is gone by then, Get gives
  // null and the text is shown as a message without a picture.
  engine::Ref<engine::ui::Sprite> picture;
  MessageDialog::Callback first;
  MessageDialog::Callback second;
  std::int32_t flag = 0;
};

// Waits (first test at once, then once per frame) until the dialog is free, then shows.
engine::Coroutine MessageDialogDeferredShow(engine::Ref<MessageDialog> dialog, MessageDialogShowArgs args) {
  while (true) {
    MessageDialog* live = dialog.Get();
    if (live == nullptr) co_return;
    // Tests IsOpen, not just the panel, so a queued message waits out the closing frames too. Once
    // one waiter has shown its message, the others find the dialog open and keep waiting.
    if (!live->IsOpen()) {
      live->Show(args.title, args.text, args.firstLabel, args.secondLabel, args.picture.Get(), std::move(args.first),
                 std::move(args.second), args.flag);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace

bool MessageDialog::PanelShown() const {
  const engine::GameObject* panel = panelRoot.Get();
  return panel != nullptr && panel->ActiveInHierarchy();
}

// The stamp is the current frame plus one, so after a close in frame 100 this stays true through
// 101 and turns false in 102.
bool MessageDialog::IsOpen() const { return PanelShown() || FrameNumber() <= inputFrameStamp; }

void MessageDialog::Show(const std::string& title, const std::string& text, const std::string& firstLabelText,
                         const std::string& secondLabelText, engine::ui::Sprite* picture, Callback first,
                         Callback second, std::int32_t flag) {
  // The callbacks are dropped as well: neither is stored or called for an empty text.
  if (text.empty()) return;
  // Looks at the panel alone, so a show made just after a close, such as from a button callback,
  // opens at once and goes ahead of messages already queued.
  if (PanelShown()) {
    // Queued on the game manager, which lives for the whole run (on the dialog without one).
    MessageDialogShowArgs args{title, text, firstLabelText, secondLabelText, engine::Ref<engine::ui::Sprite>(picture),
                               std::move(first), std::move(second), flag};
    engine::Component* host = GameManager::Instance();
    if (host == nullptr) host = this;
    host->StartCoroutine(MessageDialogDeferredShow(engine::Ref<MessageDialog>(this), std::move(args)));
    return;
  }
  SetText(titleText, title);
  // One of the two message fields gets the text and the other is emptied, so nothing from the
  // previous show stays visible.
  SetText(messageText, picture != nullptr ? std::string() : text);
  SetText(sideMessageText, picture != nullptr ? text : std::string());
  SetText(firstLabel, firstLabelText);
  SetText(secondLabel, secondLabelText);
  // Needed on each show because the event subscription reports changed controls, while the glyphs
  // also depend on whether gamepad mode is on now.
  RefreshGlyphs();
  onFirst = std::move(first);
  onSecond = std::move(second);
  if (engine::ui::Image* picturePlace = image.Get()) {
    picturePlace->SetSprite(picture);
    picturePlace->SetEnabled(picture != nullptr);
  }
  if (engine::GameObject* button = firstButtonRoot.Get()) button->SetActive(true);
  if (engine::GameObject* button = secondButtonRoot.Get()) button->SetActive(!secondLabelText.empty());
  // The panel must be active before the push below: OnContextChanged leaves the context alone
  // while the panel is shown, but with a covered context still counted it would pop the new one.
  if (engine::GameObject* panel = panelRoot.Get()) panel->SetActive(true);
  // Keeps the press that opened the dialog from also confirming it: a show in frame 100 accepts
  // confirm input from frame 102.
  inputFrameStamp = FrameNumber() + 1;
  // A message-dialog context left on top without a closed dialog under it is shown on as it is.
  if (InputContextStack::GetCurrent() != InputContext::MessageDialog) {
    InputContextStack::Push(InputContext::MessageDialog);
  }
}

// The OK label is looked up at the call, so a queued message keeps the language it was requested
// in.
void MessageDialog::ShowMessage(const std::string& title, const std::string& text, Callback callback) {
  Show(title, text, Localization::Get(kOkLabelKey), std::string(), nullptr, std::move(callback), Callback(), 0);
}

void MessageDialog::ShowSingle(const std::string& title, const std::string& text, const std::string& label,
                               Callback callback, std::int32_t flag) {
  Show(title, text, label, std::string(), nullptr, std::move(callback), Callback(), flag);
}

void MessageDialog::ShowYesNo(const std::string& title, const std::string& text, const std::string& firstLabelText,
                              const std::string& secondLabelText, Callback first, Callback second) {
  Show(title, text, firstLabelText, secondLabelText, nullptr, std::move(first), std::move(second), 0);
}

void MessageDialog::Close() {
  // Read before the panel is hidden. It keeps a repeated Close from counting the same covered
  // context twice.
  const bool wasShown = PanelShown();
  KeyBindings::MarkKeyUsed(engine::Key::Enter);
  KeyBindings::MarkKeyUsed(engine::Key::Escape);
  // Hidden before the pop, so that a context change raised by the pop can also clear a covered
  // context that comes to the top.
  if (engine::GameObject* panel = panelRoot.Get()) panel->SetActive(false);
  if (InputContextStack::GetCurrent() == InputContext::MessageDialog) {
    InputContextStack::PopIfTop(InputContext::MessageDialog);
  } else if (wasShown) {
    // Another context covers this dialog's context: it is popped once it is uncovered.
    ++coveredContexts_;
  }
  inputFrameStamp = FrameNumber() + 1;
}

void MessageDialog::OnFirstButton() {
  Close();
  // A copy: the callback may show the next message, which replaces the stored one.
  if (Callback callback = onFirst) callback();
}

// Closes before the callback for the same reason as the first button: a message shown from the
// callback then opens directly instead of being queued.
void MessageDialog::OnSecondButton() {
  Close();
  if (Callback callback = onSecond) callback();
}

void MessageDialog::RefreshGlyphs() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  // Without the library both glyphs keep their present sprites.
  if (icons == nullptr) return;
  engine::ui::Sprite* first = nullptr;
  engine::ui::Sprite* second = nullptr;
  if (InputMode::IsGamepadMode()) {
    first = icons->IconForButton(InputPlayer::First, CoreHelpers::ConfirmButtonId());
    second = icons->IconForButton(InputPlayer::First, CoreHelpers::CancelButtonId());
  } else {
    first = icons->IconForControlIndex(static_cast<int>(engine::Key::Enter));
    second = icons->IconForControlIndex(static_cast<int>(engine::Key::Escape));
  }
  if (engine::ui::Image* glyph = firstGlyph.Get()) glyph->SetSprite(first);
  if (engine::ui::Image* glyph = secondGlyph.Get()) glyph->SetSprite(second);
}

void MessageDialog::Start() {
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&MessageDialog::RefreshGlyphs>(this));
  contextSubscription_ = InputContextStack::ContextChanged().Subscribe(
      engine::Delegate<void(std::int32_t)>::Member<&MessageDialog::OnContextChanged>(this));
}

void MessageDialog::OnContextChanged(std::int32_t /*previous*/) {
  // While the panel is shown, the message-dialog context on top serves the open dialog and must
  // stay.
  if (coveredContexts_ == 0 || PanelShown()) return;
  if (InputContextStack::GetCurrent() != InputContext::MessageDialog) return;
  // Counted down before the pop because the pop re-enters this method. With two covered contexts
  // the nested call must see 1, and with one it must see 0 and stop.
  --coveredContexts_;
  InputContextStack::PopIfTop(InputContext::MessageDialog);  // raises again: a second covered one goes too
}

void MessageDialog::Update() {
  if (!PanelShown()) return;
  if (FrameNumber() <= inputFrameStamp) return;
  // Enter is tried first, and the first player's confirm button is consumed only if Enter was not
  // pressed. Either one stands for the first button, even when two are shown.
  const bool confirmed =
      InputState::TryConsumeKeyPress(engine::Key::Enter, true) ||
      InputState::TryConsumePlayerPress(InputPlayer::First, static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()),
                                        true);
  if (!confirmed) return;
  Close();
  if (Callback callback = onFirst) callback();
}

void MessageDialog::OnDestroy() {
  bindingsSubscription_ = engine::Subscription();
  contextSubscription_ = engine::Subscription();
  engine::SceneInstance<MessageDialog>::Release(this);
}

}  // namespace gamecore
