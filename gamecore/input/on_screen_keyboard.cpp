// The on-screen keyboard.
#include "gamecore/input/on_screen_keyboard.h"

#include <cctype>

#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8_text.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_names.h"
#include "gamecore/input/input_state.h"

namespace gamecore {
namespace {
namespace names = input_names;


// Letter keys in label order: labels 20-35, 36-38 and 40-46.
constexpr char kLettersLabel20[] = "qwertyuiopasdfgh";
constexpr char kLettersLabel36[] = "jkl";
constexpr char kLettersLabel40[] = "zxcvbnm";
// The symbol each letter position types in symbols mode; none for the last ten.
const char* SymbolOf(char letter) {
  switch (letter) {
    case 'q': return "!";
    case 'w': return "?";
    case 'e': return "-";
    case 'r': return "#";
    case 't': return "%";
    case 'y': return "&";
    case 'u': return "*";
    case 'i': return "(";
    case 'o': return ")";
    case 'p': return "=";
    case 'a': return "[";
    case 's': return "]";
    case 'd': return "+";
    case 'f': return ":";
    case 'g': return ";";
    case 'h': return "'";
    default: return "";
  }
}

// The pad controls' buttons, in hint-icon order.
constexpr LogicalButton kHintButtons[OnScreenKeyboard::kHintCount] = {
    LogicalButton::LeftShoulder, LogicalButton::RightShoulder, LogicalButton::LeftStickPress, LogicalButton::Start,
    LogicalButton::LeftTrigger,  LogicalButton::North,         LogicalButton::West};

// In this language y and z trade places on the letter keys, and the domain key types a different
// domain.
bool SwapLanguage() { return Localization::CurrentLanguage() == names::kKeyboardSwapLanguage; }

bool PadPressed(LogicalButton button) { return InputState::WasPlayerPressed(InputPlayer::First, button); }

// The field can be destroyed while the keyboard still refers to it, so the methods below fetch it
// through here and get an exception instead of a null pointer.
engine::ui::InputField& Require(const engine::Ref<engine::ui::InputField>& field) {
  engine::ui::InputField* live = field.Get();
  if (live == nullptr) throw engine::MissingReferenceError("the keyboard has no field");
  return *live;
}
}  // namespace

OnScreenKeyboard* OnScreenKeyboard::Instance() { return engine::SceneInstance<OnScreenKeyboard>::Get(); }
void OnScreenKeyboard::Reset() { engine::SceneInstance<OnScreenKeyboard>::Reset(); }

void OnScreenKeyboard::Awake() { engine::SceneInstance<OnScreenKeyboard>::Claim(this); }

// Counts code points, not bytes, so that Caret can index the decoded text: an accented letter
// stored in two UTF-8 bytes counts as 1.
int OnScreenKeyboard::Length() const { return static_cast<int>(engine::ui::DecodeUtf8(WorkingText).size()); }

void OnScreenKeyboard::ShowText() {
  engine::ui::InputField& field = Require(Field);
  // Only the display is masked, with one star per character; WorkingText keeps the real text.
  if (field.GetInputType() == engine::ui::InputField::InputType::Password) {
    DisplayText->SetText(std::string(static_cast<std::size_t>(Length()), '*'));
  } else {
    DisplayText->SetText(WorkingText);
  }
}

void OnScreenKeyboard::Open(engine::ui::InputField* field, engine::Delegate<void()> completion) {
  if (field == nullptr) throw engine::MissingReferenceError("OnScreenKeyboard::Open without a field");
  // opening_ covers the frame in which Open has run but Opened is still false. Stopping the
  // routine keeps it from finishing the earlier opening after that field was closed.
  if (Opened || opening_) {
    // The earlier field gets its state and its callback back before the new one is taken.
    StopCoroutine(openRoutine_);
    opening_ = false;
    Close();
  }
  // Kept for Cancel, because every applied edit goes straight into the field.
  TextAtOpen = field->Text();
  WorkingText = TextAtOpen;
  // Field and WorkingText must both be set before ShowText, which asks the field whether to mask
  // the text.
  Field = field;
  CompletionCallback = completion;
  Caret = Length();
  ShowText();
  // Read only after the Close above: when the same field is opened again, Close has already
  // restored its own state, so the disabled state set by the keyboard is not saved as the
  // original.
  SavedInteractable = field->Interactable();
  field->SetInteractable(false);
  Mode = 0;
  RefreshLabels();
  opening_ = true;
  openRoutine_ = StartCoroutine(OpenRoutine());
  PanelObject->SetActive(true);
  PanelBehaviour->SetEnabled(true);
  if (engine::ui::EventSystem* system = engine::ui::EventSystem::Current()) {
    // Index 19 is label 20, the q key; the label's parent is the key object that takes the
    // selection.
    engine::GameObject* firstLetterKey = KeyLabels[19]->GetGameObject().Parent();
    system->SetSelectedGameObject(firstLetterKey);
  }
}

engine::Coroutine OnScreenKeyboard::OpenRoutine() {
  // Until this wait is over Opened is false, so Update ignores pad buttons pressed in the frame of
  // opening.
  co_await engine::NextFrame();
  opening_ = false;
  Opened = true;
  InputState::ModalOwners().Add(this);
  // Caret moves made through the click handlers during the wait are dropped.
  Caret = Length();
}

void OnScreenKeyboard::Close() {
  engine::ui::InputField& field = Require(Field);
  field.SetInteractable(SavedInteractable);
  Opened = false;
  InputState::ModalOwners().Remove(this);
  PanelBehaviour->SetEnabled(false);
  PanelObject->SetActive(false);
  if (!CompletionCallback.IsEmpty()) {
    // Copied and cleared before the call, so that it runs once and a completion set by an Open
    // inside the callback is not wiped afterwards.
    engine::Delegate<void()> callback = CompletionCallback;
    CompletionCallback = {};
    // A callback whose target is gone is dropped silently.
    if (callback.IsTargetAlive()) callback();
  }
}

void OnScreenKeyboard::Cancel() {
  // Restored before Close, because Close runs the completion callback for a cancel too, and the
  // callback should find the old text.
  Require(Field).SetText(TextAtOpen);
  Close();
}

// A keyboard disabled while open must not go on holding input. After a normal Close the owner is
// already gone and this does nothing.
void OnScreenKeyboard::OnDisable() { InputState::ModalOwners().Remove(this); }

void OnScreenKeyboard::ApplyText() {
  engine::ui::InputField& field = Require(Field);
  // While the keyboard is not open the field wins: the edit just made to WorkingText is thrown
  // away and the field's text is taken.
  if (!Opened) {
    WorkingText = field.Text();
    Caret = Length();
    return;
  }
  field.SetText(WorkingText);
  // Read back in case the field did not keep the text as given. If it holds on to 3 characters
  // when a fourth is typed, Caret has already moved to 4 and the clamp below returns it to 3.
  WorkingText = field.Text();
  const int length = Length();
  Caret = Caret < 0 ? 0 : (Caret > length ? length : Caret);
  ShowText();
  // Shift ends with the first applied edit, whether a character was typed or removed.
  if (Mode == 1) {
    Mode = 0;
    RefreshLabels();
  }
}

std::string OnScreenKeyboard::LetterKeyText(char letter) const {
  char shown = letter;
  // Both tests read letter, not shown, so the second cannot undo the first: in the swapped
  // language the y position gives z in mode 0 and Z in mode 1.
  if (SwapLanguage() && letter == 'y') shown = 'z';
  if (SwapLanguage() && letter == 'z') shown = 'y';
  switch (Mode) {
    case 0: return std::string(1, shown);
    case 1: return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(shown))));
    default: return SymbolOf(letter);  // symbols stay on their key position
  }
}

std::string OnScreenKeyboard::LabelText(int label) const {
  switch (label) {
    case 1: return Localization::Get(names::kKeyboardFunctionKey1);
    case 2: return Localization::Get(names::kKeyboardFunctionKey2);
    case 3: return Localization::Get(names::kKeyboardFunctionKey3);
    // The key names the mode it leads to, not the one in force.
    case 4: return Localization::Get(Mode == 2 ? names::kKeyboardLettersKey : names::kKeyboardSymbolsKey);
    case 5: return names::kKeyboardText1;
    case 6: return Localization::Get(names::kKeyboardSpaceKey);
    case 7: return SwapLanguage() ? names::kKeyboardDomainSwapLanguage : names::kKeyboardDomainOther;
    case 8: return Localization::Get(names::kKeyboardBackspaceKey);
    case 9: return Localization::Get(names::kKeyboardEnterKey);
    case 39: return names::kKeyboardText2;
    case 47: return ",";
    case 48: return ".";
    case 49: return names::kKeyboardText3;
    default: break;
  }
  // Label 10 is the 1 key and label 19 the 0 key, as on a keyboard row.
  if (label >= 10 && label <= 19) return std::string(1, "1234567890"[label - 10]);
  if (label >= 20 && label <= 35) return LetterKeyText(kLettersLabel20[label - 20]);
  // Label 39 sits between the letter runs and was handled above, so each run has its own start:
  // label 37 is index 1 here, the k.
  if (label >= 36 && label <= 38) return LetterKeyText(kLettersLabel36[label - 36]);
  if (label >= 40 && label <= 46) return LetterKeyText(kLettersLabel40[label - 40]);
  return {};
}

void OnScreenKeyboard::RefreshLabels() {
  for (int label = 1; label <= kLabelCount; ++label) {
    KeyLabels[static_cast<std::size_t>(label - 1)]->SetText(LabelText(label));
  }
  InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) throw engine::MissingReferenceError("InputIconLibrary::Instance is missing");
  for (int i = 0; i < kHintCount; ++i) {
    HintIcons[static_cast<std::size_t>(i)]->SetSprite(icons->IconForButton(InputPlayer::First, static_cast<int>(kHintButtons[i])));
  }
}

void OnScreenKeyboard::Insert(const std::string& text, int caretStep) {
  // Edited as code points, so that an insertion at Caret cannot split a multi-byte character. With
  // "ab" and Caret 1, inserting "x" gives "axb" and a step of 1 leaves Caret at 2.
  std::u32string working = engine::ui::DecodeUtf8(WorkingText);
  const std::u32string inserted = engine::ui::DecodeUtf8(text);
  const auto at = static_cast<std::size_t>(Caret < 0 ? 0 : (Caret > static_cast<int>(working.size()) ? working.size() : Caret));
  working.insert(at, inserted);
  WorkingText = engine::ui::EncodeUtf8(working);
  // Moved before ApplyText, which clamps the new position to the text the field accepted.
  Caret += caretStep;
  ApplyText();
}

void OnScreenKeyboard::RemoveBeforeCaret() {
  // With nothing before the caret no edit is applied, so an active shift stays on. Otherwise Caret
  // 2 in "abc" erases index 1 and leaves "ac" with Caret 1.
  if (Caret <= 0) return;
  std::u32string working = engine::ui::DecodeUtf8(WorkingText);
  if (static_cast<std::size_t>(Caret) <= working.size()) working.erase(static_cast<std::size_t>(Caret - 1), 1);
  WorkingText = engine::ui::EncodeUtf8(working);
  --Caret;
  ApplyText();
}

void OnScreenKeyboard::TypeText(const std::string& text) { Insert(text, 1); }

void OnScreenKeyboard::TypeDomain() {
  const std::string domain = SwapLanguage() ? names::kKeyboardDomainSwapLanguage : names::kKeyboardDomainOther;
  // The caret steps over the whole domain and ends up behind it.
  Insert(domain, static_cast<int>(engine::ui::DecodeUtf8(domain).size()));
}

void OnScreenKeyboard::TypeLetter(char letter) {
  const std::string text = LetterKeyText(letter);
  // In symbols mode some positions have no symbol. Nothing is inserted then, but the current text
  // is still applied to the field.
  if (text.empty()) {
    ApplyText();
    return;
  }
  Insert(text, 1);
}

void OnScreenKeyboard::Backspace() { RemoveBeforeCaret(); }

void OnScreenKeyboard::CaretLeft() {
  if (Caret > 0) --Caret;
}

void OnScreenKeyboard::CaretRight() {
  if (Caret < Length()) ++Caret;
}

void OnScreenKeyboard::ToggleShift() {
  // From symbols mode shift leads to lower case, not upper case: 2 becomes 0.
  Mode = Mode == 0 ? 1 : 0;
  RefreshLabels();
}

void OnScreenKeyboard::ToggleSymbols() {
  // Leaving symbols mode leads to lower case, even if shift was on before it was entered.
  Mode = Mode == 2 ? 0 : 2;
  RefreshLabels();
}

void OnScreenKeyboard::Update() {
  if (!Opened) return;
  if (PadPressed(LogicalButton::LeftTrigger)) {
    const auto now = static_cast<float>(engine::Time::ScaledTime());
    // Trigger presses within half a second of the last accepted one are ignored: after a toggle at
    // 10.0, a press at 10.4 does nothing and one at 10.6 toggles. Clicks on the symbols key are
    // not limited.
    if (now - LastSymbolsToggle > 0.5f) {
      LastSymbolsToggle = now;
      ToggleSymbols();
    }
  }
  if (PadPressed(LogicalButton::LeftShoulder)) CaretLeft();
  if (PadPressed(LogicalButton::RightShoulder)) CaretRight();
  if (PadPressed(LogicalButton::LeftStickPress)) ToggleShift();
  if (PadPressed(LogicalButton::North)) Insert(" ", 1);
  if (PadPressed(LogicalButton::West)) RemoveBeforeCaret();
  // Handled last, so that an edit made in the same frame reaches the field before it is released.
  if (PadPressed(LogicalButton::Start)) Close();
}

}  // namespace gamecore
