// Tests of the pad confirm activator with the navigator running: fields open the keyboard,
// toggles flip and buttons click exactly once, only the selected element acts.
#include "gamecore/widgets/pad_confirm_activator.h"

#include "content/input/input_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;

// Presses the pad's confirm button on selected fields, toggles and buttons and checks that each
// acts exactly once. SetUp builds the cursor, pad pointer, prompt icons and on-screen keyboard,
// then assigns a pad, switches the input mode and runs a frame. Tests place elements with Element,
// select one through the event system and call Confirm. Its release is only processed in the next
// frame, so tests run one more before checking the final result.
class PadConfirmActivatorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    content::BuildSoftwareCursor();
    content::BuildGamepadPointer();
    content::BuildPromptIcons();  // the keyboard's hint icons
    keyboard = content::BuildOnScreenKeyboard();
    pad = AssignedPad();
    InputMode::SetMode(true);
    Frame();
  }
  template <class T>
  T* Element(const std::string& name, float y) {
    engine::GameObject* object = RectObject(name, 100, y, 300, 60);
    object->AddComponent<engine::ui::Image>();
    // Added before the activator, so the element is already on the object when the activator looks
    // for its kind.
    T* element = object->AddComponent<T>();
    object->AddComponent<PadConfirmActivator>();
    return element;
  }
  // The confirm button of a platform without a back-end (east), pressed for one frame.
  void Confirm() {
    PadButton(*pad, GamepadButton::East, true);
    Frame();
    PadButton(*pad, GamepadButton::East, false);
  }

  OnScreenKeyboard* keyboard = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
};

TEST_F(PadConfirmActivatorTest, ASelectedFieldShowsTheKeyboardAtOnceAndItIsOpenAFrameLater) {
  auto* field = Element<engine::ui::InputField>("Name", 600);
  auto* activator = field->GetGameObject().GetComponent<PadConfirmActivator>();
  EXPECT_TRUE(activator->IsInputField);
  events->SetSelectedGameObject(&field->GetGameObject());
  Confirm();
  EXPECT_TRUE(keyboard->PanelObject->ActiveSelf());
  // The panel shows in the frame of the press, but the keyboard counts as open only from the next
  // one, so code that waits on IsOpen sees it a frame late.
  EXPECT_FALSE(keyboard->IsOpen());
  EXPECT_EQ(keyboard->Field.Get(), field);
  Frame();
  EXPECT_TRUE(keyboard->IsOpen());
}

TEST_F(PadConfirmActivatorTest, ASelectedToggleFlipsOnceAndAButtonClicksOnce) {
  auto* toggle = Element<engine::ui::Toggle>("Music", 600);
  auto* button = Element<engine::ui::Button>("Play", 400);
  int clicks = 0;
  button->OnClick().Add(engine::Delegate<void()>::Lambda([&clicks] { ++clicks; }));
  events->SetSelectedGameObject(&toggle->GetGameObject());
  Confirm();
  Frame();
  // The toggle starts off, so a second flip from the same press would leave it off again.
  EXPECT_TRUE(toggle->IsOn());
  events->SetSelectedGameObject(&button->GetGameObject());
  // The toggle keeps its own activator and sees this press too; the selection is what holds it
  // back.
  Confirm();
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(toggle->IsOn());  // not selected: untouched
}

// Two toggles are present, so an activator that ignored the selection would turn at least one of
// them on.
TEST_F(PadConfirmActivatorTest, WithNothingSelectedNothingActs) {
  auto* first = Element<engine::ui::Toggle>("First", 600);
  auto* second = Element<engine::ui::Toggle>("Second", 400);
  events->SetSelectedGameObject(nullptr);
  Confirm();
  Frame();
  EXPECT_FALSE(first->IsOn());
  EXPECT_FALSE(second->IsOn());
}

}  // namespace
}  // namespace gamecore::testing
