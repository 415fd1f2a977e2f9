// Tests of the on-screen keyboard: opening and closing, the keys and modes, the pad controls,
// the field's validation and character counting.
#include <gtest/gtest.h>

#include "engine/io/resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/utf8_text.h"
#include "content/register_all.h"
#include "gamecore/foundation/localization.h"
#include "tests/gamecore/input/ui_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;

// Opens the keyboard inside the Update walk, like a widget reacting to a pad press.
class Opener : public engine::Component {
 public:
  // Set by the test before it raises openNow. Changing it between openings makes the keyboard
  // switch fields.
  engine::Ref<engine::ui::InputField> field;
  bool openNow = false;
  int closed = 0;
  void Closed() { ++closed; }
 protected:
  // Does nothing until a test raises openNow, then opens the keyboard once, with Closed as the
  // callback that counts closings.
  void Update() override {
    if (!openNow) return;
    // Cleared before opening, so one request opens once although Update runs again in the next
    // frame.
    openNow = false;
    OnScreenKeyboard::Instance()->Open(field.Get(), engine::Delegate<void()>::Member<&Opener::Closed>(this));
  }
};

// Sets up a built keyboard, a field holding "ab", an opener aimed at that field and a pad for
// player 0. Unless a test changes the text, the caret starts at 2, behind the "b".
class OnScreenKeyboardTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    engine::Resources::SetRoot(content::ContentDirectory());
    opener = engine::GameObject::Create("Opener")->AddComponent<Opener>();
    content::BuildPromptIcons();
    keyboard = content::BuildOnScreenKeyboard();
    field = engine::GameObject::Create("Field")->AddComponent<engine::ui::InputField>();
    field->SetText("ab");
    opener->field = field;
    pad = AssignedPad();
  }
  // Opens in a frame and waits until the pad controls act.
  void OpenAndSettle() {
    opener->openNow = true;
    // In the first frame the opener calls Open; in the second the keyboard finishes opening and
    // IsOpen turns true.
    Frame();
    Frame();
    ASSERT_TRUE(keyboard->IsOpen());
  }
  // Down and up each get a frame of their own, so the press is seen and the next tap of the same
  // button is a new press. A tap therefore takes two frames.
  void Tap(GamepadButton button) {
    PadButton(*pad, button, true);
    Frame();
    PadButton(*pad, button, false);
    Frame();
  }
  // Keys are numbered from 1 and the array from 0: Label(30) reads KeyLabels[29].
  std::string Label(int n) const { return keyboard->KeyLabels[static_cast<std::size_t>(n - 1)]->GetText(); }

  Opener* opener = nullptr;
  OnScreenKeyboard* keyboard = nullptr;
  engine::ui::InputField* field = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
};

TEST_F(OnScreenKeyboardTest, PadControlsActOnlyFromTheFrameAfterOpening) {
  // Start is also the button that closes the keyboard. If the pad controls acted in the opening
  // frame, this same press would close it at once.
  PadButton(*pad, GamepadButton::Start, true);
  opener->openNow = true;
  Frame();  // the press that opened it
  EXPECT_FALSE(keyboard->IsOpen());
  EXPECT_TRUE(keyboard->PanelObject->ActiveSelf());
  EXPECT_FALSE(field->Interactable());
  // The panel already shows and the field is locked, but the modal claim comes only when the
  // opening completes.
  EXPECT_FALSE(InputState::ModalOwners().HasAny());
  // While opening, applying takes the field's text back.
  field->SetText("abc");
  keyboard->ApplyText();
  EXPECT_EQ(keyboard->WorkingText, "abc");
  EXPECT_EQ(keyboard->Caret, 3);
  Frame();
  EXPECT_TRUE(keyboard->IsOpen());
  EXPECT_TRUE(InputState::ModalOwners().HasAny());
  EXPECT_EQ(events->CurrentSelectedGameObject()->Name(), "Key 20");
  // Start has been down since before the opening. It must go up first, or the tap below would
  // bring no new press.
  PadButton(*pad, GamepadButton::Start, false);
  Frame();
  Tap(GamepadButton::Start);
  EXPECT_FALSE(keyboard->IsOpen());
  EXPECT_FALSE(InputState::ModalOwners().HasAny());
  EXPECT_TRUE(field->Interactable());
  EXPECT_EQ(opener->closed, 1);
}

TEST_F(OnScreenKeyboardTest, ShiftTypesOneCapitalAndSymbolsTypeTheirSymbol) {
  OpenAndSettle();
  keyboard->ToggleShift();
  EXPECT_EQ(Label(30), "A");
  // The argument names the key in lower case; the mode decides what is typed.
  keyboard->TypeLetter('a');
  EXPECT_EQ(field->Text(), "abA");
  // The capital used up the shift, so the keyboard is back in mode 0.
  EXPECT_EQ(keyboard->Mode, 0);
  EXPECT_EQ(Label(30), "a");
  keyboard->ToggleSymbols();
  keyboard->TypeLetter('a');
  keyboard->TypeLetter('e');
  // The symbols mode lasts, unlike shift: both letters gave symbols, "[" for a and "-" for e.
  EXPECT_EQ(field->Text(), "abA[-");
  // The z key types nothing in symbols mode and shows no label.
  keyboard->TypeLetter('z');
  EXPECT_EQ(field->Text(), "abA[-");
  EXPECT_EQ(Label(40), "");
  EXPECT_EQ(keyboard->Caret, 5);
}

TEST_F(OnScreenKeyboardTest, TheSwapLanguageExchangesYAndZAndItsDomain) {
  // Set before opening, so the labels are already the German ones when they are first read.
  Localization::SetLanguage("de");
  OpenAndSettle();
  EXPECT_EQ(Label(25), "z");
  EXPECT_EQ(Label(40), "y");
  EXPECT_EQ(Label(6), "Leertaste");
  // The letter names the key by its unswapped position, so 'y' types a z and 'z' types a y.
  keyboard->TypeLetter('y');
  keyboard->TypeLetter('z');
  EXPECT_EQ(field->Text(), "abzy");
  keyboard->TypeDomain();
  EXPECT_EQ(field->Text(), "abzy.de");
  // Four characters plus the three of ".de" make 7.
  EXPECT_EQ(keyboard->Caret, 7);
  keyboard->ToggleSymbols();
  EXPECT_EQ(Label(25), "&");  // the symbol stays on its key position
  Localization::SetLanguage("en");
  keyboard->RefreshLabels();
  EXPECT_EQ(Label(7), ".com");
  EXPECT_EQ(Label(6), "Space");
}

TEST_F(OnScreenKeyboardTest, TextKeysMoveTheCaretByOneAndEditAtTheCaret) {
  OpenAndSettle();
  // The caret goes from 2 to 1, so the "@" lands between the letters and the caret moves on to 2.
  keyboard->CaretLeft();
  keyboard->TypeText("@");
  EXPECT_EQ(field->Text(), "a@b");
  EXPECT_EQ(keyboard->Caret, 2);
  Tap(GamepadButton::North);  // a space
  EXPECT_EQ(field->Text(), "a@ b");
  Tap(GamepadButton::West);   // backspace
  Tap(GamepadButton::LeftShoulder);
  Tap(GamepadButton::LeftShoulder);
  // The caret was at 2, so two steps reach the start and the third checks that it stops there.
  Tap(GamepadButton::LeftShoulder);
  EXPECT_EQ(keyboard->Caret, 0);
  // At caret 0 there is nothing to the left to remove; neither the call nor the West button may
  // change the text.
  keyboard->Backspace();
  Tap(GamepadButton::West);
  EXPECT_EQ(field->Text(), "a@b");
  // Five steps in a text of three characters: the caret must stop at 3.
  for (int i = 0; i < 5; ++i) keyboard->CaretRight();
  EXPECT_EQ(keyboard->Caret, 3);
  Tap(GamepadButton::RightShoulder);
  EXPECT_EQ(keyboard->Caret, 3);
}

TEST_F(OnScreenKeyboardTest, TheTriggerTogglesSymbolsOnceWithinHalfASecondOfGameTime) {
  StepFrames(40);  // past the first half second
  OpenAndSettle();
  Tap(GamepadButton::LeftTrigger);
  // This press comes two frames after the first, about 0.03 seconds, and is ignored. If it
  // counted, the mode would be back at 0.
  Tap(GamepadButton::LeftTrigger);
  EXPECT_EQ(keyboard->Mode, 2);
  StepFrames(31);
  Tap(GamepadButton::LeftTrigger);
  EXPECT_EQ(keyboard->Mode, 0);
  // The limit belongs to the trigger: another button changes the mode right after it.
  Tap(GamepadButton::LeftStickPress);
  EXPECT_EQ(keyboard->Mode, 1);
}

TEST_F(OnScreenKeyboardTest, APasswordFieldShowsOnlyStarsFromTheStart) {
  field->SetInputType(engine::ui::InputField::InputType::Password);
  field->SetText("pé");
  opener->openNow = true;
  Frame();
  // Checked while the keyboard is still opening, so the plain text is not shown even for that one
  // frame. The é is two bytes in UTF-8 but gives one star.
  EXPECT_EQ(keyboard->DisplayText->GetText(), "**");
  Frame();
  keyboard->TypeText("1");
  EXPECT_EQ(keyboard->DisplayText->GetText(), "***");
}

TEST_F(OnScreenKeyboardTest, CancelRestoresAndDoneKeepsBothRunningTheCallbackOnce) {
  OpenAndSettle();
  keyboard->TypeText("1");
  keyboard->Cancel();
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(opener->closed, 1);
  OpenAndSettle();
  keyboard->TypeText("1");
  keyboard->Done();
  EXPECT_EQ(field->Text(), "ab1");
  EXPECT_EQ(opener->closed, 2);
  keyboard->Close();  // nothing stored any more
  EXPECT_EQ(opener->closed, 2);
}

TEST_F(OnScreenKeyboardTest, RefusedDigitsLeaveTheTextAndTheCaretIsClamped) {
  // Returning 0 refuses the character; other characters are returned unchanged.
  field->SetValidator([](const std::string&, int, char32_t c) -> char32_t { return c >= U'0' && c <= U'9' ? 0 : c; });
  OpenAndSettle();
  keyboard->TypeText("7");
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(keyboard->WorkingText, "ab");
  // The refused digit must not move the caret; at 3 it would stand beyond the end of "ab".
  EXPECT_EQ(keyboard->Caret, 2);
}

TEST_F(OnScreenKeyboardTest, BackspaceRemovesAWholeCharacter) {
  field->SetText("ab\xC3\xA9");
  OpenAndSettle();
  // The caret counts characters, not bytes: the text has four bytes but three characters.
  EXPECT_EQ(keyboard->Caret, 3);
  keyboard->Backspace();
  // Both bytes of the é must go together, since removing one would leave broken UTF-8.
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(keyboard->Caret, 2);
}

TEST_F(OnScreenKeyboardTest, OpeningForAnotherFieldFirstClosesForTheFirst) {
  auto* second = engine::GameObject::Create("Second")->AddComponent<engine::ui::InputField>();
  second->SetText("xy");
  OpenAndSettle();
  opener->field = second;
  OpenAndSettle();
  EXPECT_TRUE(field->Interactable());
  EXPECT_FALSE(second->Interactable());
  EXPECT_EQ(opener->closed, 1);
  EXPECT_EQ(keyboard->WorkingText, "xy");
  // Reopening while still opening does the same.
  opener->field = field;
  opener->openNow = true;
  // A single frame leaves the keyboard still opening. This call also closes it for the second
  // field, which brings the count to 2.
  Frame();
  opener->field = second;
  opener->openNow = true;
  Frame();
  EXPECT_TRUE(field->Interactable());
  // The unfinished opening for the first field was closed as well and ran its callback.
  EXPECT_EQ(opener->closed, 3);
  Frame();
  EXPECT_TRUE(keyboard->IsOpen());
  keyboard->Done();
  EXPECT_TRUE(second->Interactable());
  EXPECT_EQ(opener->closed, 4);
}

TEST_F(OnScreenKeyboardTest, HintIconsShowPlayerZerosPadSprites) {
  OpenAndSettle();
  // The icons sampled here belong to buttons tapped in the tests above: LeftShoulder moves the
  // caret left, Start closes and West is backspace.
  EXPECT_EQ(keyboard->HintIcons[0]->GetSprite()->Name(), "pad1/LeftShoulder");
  EXPECT_EQ(keyboard->HintIcons[3]->GetSprite()->Name(), "pad1/StartButton");
  EXPECT_EQ(keyboard->HintIcons[6]->GetSprite()->Name(), "pad1/WestButton");
}

}  // namespace
}  // namespace gamecore::testing
