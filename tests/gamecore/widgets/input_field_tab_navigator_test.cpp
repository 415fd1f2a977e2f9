// Tests of Tab and Shift+Tab through a form: the selection moves and fields get their click.
#include "gamecore/widgets/input_field_tab_navigator.h"

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Drives Tab and Shift+Tab through a column of two input fields and a button, and checks where the
// selection lands and whether a field gains focus. The navigator sits on an object of its own and
// works on the event system's current selection, so each test sets that selection first. Tap then
// plays the key press and release over separate frames.
class InputFieldTabNavigatorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::GameObject::Create("Tabs")->AddComponent<InputFieldTabNavigator>();
    name = Field("Name", 700);
    password = Field("Password", 500);
    auto* object = RectObject("Submit", 100, 300, 300, 60);
    object->AddComponent<engine::ui::Image>();
    submit = object->AddComponent<engine::ui::Button>();
    // Parks the pointer outside the column, which spans x from 100 to 400, so that hovering plays
    // no part.
    MouseMove(1900, 1070);
    Frame();
  }
  engine::ui::InputField* Field(const std::string& label, float y) {
    engine::GameObject* object = RectObject(label, 100, y, 300, 60);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::InputField>();
  }
  // Shift goes down one frame ahead, so it already counts as held when the key's press is seen.
  // The last frame processes the releases, which lets the next Tap register as a new press.
  void Tap(engine::Key key, bool shift = false) {
    if (shift) {
      Key(engine::Key::LeftShift, true);  // held from the frame after its press
      Frame();
    }
    Key(key, true);
    Frame();
    Key(key, false);
    if (shift) Key(engine::Key::LeftShift, false);
    Frame();
  }
  engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }

  engine::ui::InputField* name = nullptr;
  engine::ui::InputField* password = nullptr;
  engine::ui::Button* submit = nullptr;
};

TEST_F(InputFieldTabNavigatorTest, TabAndShiftTabMoveAndClickTheFieldFirst) {
  events->SetSelectedGameObject(&name->GetGameObject());
  Tap(engine::Key::Tab);
  EXPECT_EQ(Selected(), &password->GetGameObject());
  EXPECT_TRUE(password->IsFocused());
  Tap(engine::Key::Tab);
  EXPECT_EQ(Selected(), &submit->GetGameObject());
  Tap(engine::Key::Tab);  // nothing below: nothing happens
  EXPECT_EQ(Selected(), &submit->GetGameObject());
  // Going back from a button to a field must focus the field, not just select it.
  Tap(engine::Key::Tab, /*shift=*/true);
  EXPECT_EQ(Selected(), &password->GetGameObject());
  EXPECT_TRUE(password->IsFocused());
  Tap(engine::Key::Tab, /*shift=*/true);
  EXPECT_EQ(Selected(), &name->GetGameObject());
  EXPECT_TRUE(name->IsFocused());
}

TEST_F(InputFieldTabNavigatorTest, WithoutASelectionTabDoesNothing) {
  events->SetSelectedGameObject(nullptr);
  Tap(engine::Key::Tab);
  EXPECT_EQ(Selected(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
