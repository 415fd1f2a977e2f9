// The text submit dialog: opening, cleaning, sending and closing.
#include "gamecore/platform/text_submit_dialog.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_instance.h"
#include "engine/ui/utf8_text.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

namespace names = account_screen_names;

namespace {

// The characters the platform classes as white space.
bool IsWhiteSpace(char32_t c) {
  // Tests whole code points, so the text has to be decoded first. The no-break space (0xA0) and
  // the ideographic space (0x3000) count, while the zero-width space (0x200B) lies just past the
  // range and does not.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Builds a new string and resumes after each match in the source, so inserted text is never
// searched again, even when it contains the pattern. The pattern must not be empty: the start
// would then never advance and the loop would not end.
std::u32string ReplaceAll(const std::u32string& text, std::u32string_view from, std::u32string_view to) {
  std::u32string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, start)) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  result.append(text, start, std::u32string::npos);
  return result;
}

void SetText(const engine::Ref<engine::ui::Text>& element, const char* key) {
  // An element that is not wired is skipped, so a missing caption does not keep the dialog from
  // opening; Panel and InputField are used directly in Show and have to be set.
  if (engine::ui::Text* text = element.Get()) text->SetText(Localization::Get(key));
}

void SetSprite(const engine::Ref<engine::ui::Image>& element, engine::ui::Sprite* sprite) {
  if (engine::ui::Image* image = element.Get()) image->SetSprite(sprite);
}

}  // namespace

TextSubmitDialog* TextSubmitDialog::Instance() { return engine::SceneInstance<TextSubmitDialog>::Get(); }

void TextSubmitDialog::Reset() { engine::SceneInstance<TextSubmitDialog>::Reset(); }

void TextSubmitDialog::Awake() { engine::SceneInstance<TextSubmitDialog>::Claim(this); }

void TextSubmitDialog::OnDestroy() { engine::SceneInstance<TextSubmitDialog>::Release(this); }

void TextSubmitDialog::Show(std::string topic, std::function<void()> onClose) {
  Topic = std::move(topic);
  OnClose = std::move(onClose);
  InputField->SetText(std::string());
  SetText(TitleText, names::kTextSubmitTitleKey);
  SetText(ConfirmCaption, names::kTextSubmitConfirmKey);
  SetText(CancelCaption, names::kCancelKey);
  InputIconLibrary* icons = InputIconLibrary::Instance();
  // Thrown before the panel is activated and the context pushed, so a failed call does not open
  // the dialog or leave a context behind.
  if (icons == nullptr) throw engine::MissingReferenceError("TextSubmitDialog: no InputIconLibrary");
  if (InputMode::IsGamepadMode()) {
    // Button 4 is the one Update polls for the confirm, so the glyph and the poll have to change
    // together.
    SetSprite(ConfirmGlyph, icons->IconForButton(InputPlayer::First, 4));
    SetSprite(CancelGlyph, icons->IconForButton(InputPlayer::First, PlatformServices::IsStandardConfirmLayout() ? 2 : 1));
  } else {
    SetSprite(ConfirmGlyph, icons->IconForControlIndex(static_cast<int>(engine::Key::Enter)));
    SetSprite(CancelGlyph, icons->IconForControlIndex(static_cast<int>(engine::Key::Escape)));
  }
  Panel->SetActive(true);
  UISelection::Select(InputField.Get(), false);
  // Balanced by the PopIfTop in Close or in SubmitRoutine, whichever ends the dialog.
  InputContextStack::Push(kContextId);
}

bool TextSubmitDialog::IsOpen() const {
  // The panel's active state is the only record of being open, so a panel under an inactive parent
  // counts as closed too.
  const engine::GameObject* panel = Panel.Get();
  return panel != nullptr && panel->ActiveInHierarchy();
}

void TextSubmitDialog::Update() {
  if (!IsOpen()) return;
  if (InputState::WasKeyPressed(engine::Key::Enter) ||
      InputState::WasPlayerPressed(InputPlayer::First, static_cast<LogicalButton>(4))) {
    Submit();
  }
}

void TextSubmitDialog::Submit() {
  // A second confirm would send the text again; the running send closes the dialog itself, and a
  // closed dialog (its send already answered) has nothing left to send.
  if (sending_.IsRunning() || !IsOpen()) return;
  // Tests the cleaned text, so an entry of spaces or line breaks alone closes the dialog and runs
  // OnClose with no request sent.
  const std::string text = CleanText();
  if (text.empty()) {
    Close();
    return;
  }
  // The handle is kept because IsRunning on it is what blocks a second confirm and answers
  // IsSending.
  sending_ = StartCoroutine(SubmitRoutine());
}

void TextSubmitDialog::Close() {
  if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
  if (OnClose) OnClose();
  KeyBindings::MarkKeyUsed(engine::Key::Escape);
  InputContextStack::PopIfTop(kContextId);
}

std::string TextSubmitDialog::CleanText() const {
  const engine::ui::InputField* field = InputField.Get();
  if (field == nullptr) return std::string();
  // Decoded so that trimming compares characters: a no-break space is two bytes in UTF-8 and a
  // byte test would miss it.
  std::u32string text = engine::ui::DecodeUtf8(field->Text());
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
  const std::u32string marker = engine::ui::DecodeUtf8(names::kLineBreakMarker);
  // The pair goes before the single line feed; the other way round, "a\r\nb" would keep its
  // carriage return in front of the marker. Breaks at either end are already trimmed and yield no
  // marker.
  text = ReplaceAll(text, U"\r\n", marker);
  text = ReplaceAll(text, U"\n", marker);
  // The quotes come last, so quotes in the marker itself would be escaped too.
  text = ReplaceAll(text, U"\"", U"&quot;");
  text = ReplaceAll(text, U"'", U"&apos;");
  return engine::ui::EncodeUtf8(text);
}

engine::Coroutine TextSubmitDialog::SubmitRoutine() {
  // Read and encoded before the wait, so typing during the send does not change what is sent.
  const std::string text = CleanText();
  GameServerBody body;
  body.Object("identity", AccountService::BuildIdentityBody()).Text("topic", Topic).Text("text", text);
  // Shared with the request, so the answer stays alive for whichever of the two lets go of it
  // last.
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kTextSubmitPath, body.Encode(), answer);
  co_await send;

  // Hides the panel directly instead of calling Close, which would run OnClose at once; here it is
  // handed to the message dialog to run after the player has read the result.
  if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
  InputContextStack::PopIfTop(kContextId);

  std::string message;
  if (answer->code == 200) {
    message = Localization::Get(names::kTextSubmitThanksKey);
    const AccountService* service = AccountService::Instance();
    // Signed-in players get a second line under the thanks; without an account service the first
    // line stands alone.
    if (service != nullptr && service->SignedIn) message += "\n" + Localization::Get(names::kTextSubmitSignedInKey);
  } else {
    message = Localization::Get(names::kTextSubmitFailedKey);
  }
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("TextSubmitDialog: no MessageDialog");
  dialog->Show(Localization::Get(names::kTextSubmitMessageTitleKey), message,
               Localization::Get(MessageDialog::kOkLabelKey), std::string(), nullptr, OnClose, nullptr, 0);
}

}  // namespace gamecore
