// The on-screen keyboard: a panel that lets a gamepad player type into a UI text field, with
// three key modes (0 lower case, 1 upper case for one character, 2 symbols), a caret, live
// writing into the field and a masked display for password fields. Pad buttons act directly
// from the frame after opening. The caret and all lengths count characters (code points).
//
// Opening while already open or opening first closes for the earlier field (its interactable
// state restored, its completion callback run once), then opens for the new one.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/delegate.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class OnScreenKeyboard : public engine::Component {
 public:
  static constexpr int kLabelCount = 49;
  static constexpr int kHintCount = 7;

  static OnScreenKeyboard* Instance();

  engine::Ref<engine::GameObject> PanelObject;
  engine::Ref<engine::Component> PanelBehaviour;
  engine::Ref<engine::ui::Text> DisplayText;
  // Key labels in layout order (label n at index n - 1).
  std::array<engine::Ref<engine::ui::Text>, kLabelCount> KeyLabels;
  std::array<engine::Ref<engine::ui::Image>, kHintCount> HintIcons;
  engine::Ref<engine::ui::InputField> Field;
  // The parent of every key, and the key a gamepad user starts on.
  engine::Ref<engine::GameObject> KeyContainer;
  engine::Ref<engine::ui::Selectable> DefaultKey;
  std::string WorkingText;
  bool SavedInteractable = false;
  int Mode = 0;
  engine::Delegate<void()> CompletionCallback;
  int Caret = 0;
  std::string TextAtOpen;
  bool Opened = false;
  float LastSymbolsToggle = 0.0f;

  void Open(engine::ui::InputField* field, engine::Delegate<void()> completion);
  void Close();
  void Cancel();
  void Done() { Close(); }
  bool IsOpen() const { return Opened; }
  void ApplyText();
  void RefreshLabels();

  // Click handlers of the panel's keys.
  void TypeText(const std::string& text);
  void TypeDomain();
  // The letter key at the position of letter ('a' to 'z' as on an unswapped layout).
  void TypeLetter(char letter);
  void Backspace();
  void CaretLeft();
  void CaretRight();
  void ToggleShift();
  void ToggleSymbols();

  // What the letter key at a position shows and types in the current mode and language.
  std::string LetterKeyText(char letter) const;
  // The text of label n (1 to 49) in the current mode and language.
  std::string LabelText(int label) const;

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Coroutine OpenRoutine();
  void Insert(const std::string& text, int caretStep);
  void RemoveBeforeCaret();
  void ShowText();
  int Length() const;

  engine::CoroutineHandle openRoutine_;
  bool opening_ = false;  // the routine waits for its frame
};

}  // namespace gamecore
