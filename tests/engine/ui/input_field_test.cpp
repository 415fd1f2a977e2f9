// Tests of text input fields: the setter's content type, validation and limit, notification,
// and activation.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// Feeds text, clicks and keys to an input field and checks the text it keeps and the events it
// raises. The fixture provides an event system, a field and a listener that collects each notified
// text in a vector. Being selected and being focused are separate states: key handling in
// OnUpdateSelected works only once a click or ActivateInputField has focused the field. Key events
// are queued first and take effect with the next InputSystem::Update.
class InputFieldTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    events = GameObject::Create("Events")->AddComponent<EventSystem>();
    field = GameObject::Create("Field")->AddComponent<InputField>();
    changes = field->OnValueChanged().Subscribe(
        Event<std::string>::Listener::Lambda([this](std::string text) { notified.push_back(text); }));
  }
  void TearDown() override {
    // Drops the listener while the runtime that holds the field is still up; the listener also
    // writes to this fixture.
    changes.Unsubscribe();
    RuntimeTest::TearDown();
  }
  EventSystem* events = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> notified;
  Subscription changes;
};

TEST_F(InputFieldTest, TheSetterNotifiesChangesOnlyAndTheSilentOneNever) {
  field->SetText("abc");
  field->SetText("abc");
  field->SetTextWithoutNotify("xyz");
  EXPECT_EQ(field->Text(), "xyz");
  // One entry for three calls: the repeated abc is no change, and the silent setter stores xyz
  // without telling anyone.
  EXPECT_EQ(notified, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, ValidationSeesEachCharacterAlsoWhenPastedAndTheLimitCountsCharacters) {
  std::vector<int> indices;
  field->SetValidator([&](const std::string& text, int index, char32_t c) -> char32_t {
    indices.push_back(index);
    // The validator is given the text accepted so far, so its length is the position the next
    // character would take.
    EXPECT_EQ(static_cast<int>(text.size()), index);  // ASCII so far: bytes are characters
    // Returning 0 drops the character, and the next one is offered the same index.
    if (c == U'!') return 0;
    return c == U'x' ? U'X' : c;
  });
  field->SetText("a!x");
  EXPECT_EQ(field->Text(), "aX");
  field->Append("x!!b");  // a paste
  EXPECT_EQ(field->Text(), "aXXb");
  // The first three come from a!x: the dropped ! and the x both see index 1. Append then checks
  // the whole text aXx!!b again from 0, where both ! and the final b see index 3.
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 0, 1, 2, 3, 3, 3}));
  field->SetValidator(nullptr);
  field->SetCharacterLimit(3);
  // Each é takes two bytes, so a limit counted in bytes would cut the second one in half. Three
  // characters keep six bytes.
  field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // four é
  EXPECT_EQ(field->Text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(InputFieldTest, ContentTypesFilterCharacters) {
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetText("-1a2-3");
  // The minus sign is kept only at the front; the letter and the later minus are dropped.
  EXPECT_EQ(field->Text(), "-123");
  field->SetContentType(InputField::ContentType::Alphanumeric);
  field->SetText("a-b 9_");
  EXPECT_EQ(field->Text(), "ab9");
}

TEST_F(InputFieldTest, AClickActivatesSelectionDoesNotAndActiveTakesUpdateSelected) {
  events->SetSelectedGameObject(&field->GetGameObject());
  BaseEventData update(events);
  field->OnUpdateSelected(update);
  // Selection alone neither focuses the field nor lets it use up the event.
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(update.Used());
  PointerEventData click(events);
  field->OnPointerClick(click);
  EXPECT_TRUE(field->IsFocused());
  field->OnUpdateSelected(update);
  EXPECT_TRUE(update.Used());
  // Clearing the selection also takes the focus away.
  events->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(field->IsFocused());
  field->SetInteractable(false);
  field->OnPointerClick(click);
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, EnterWhileFocusedSubmitsTheText) {
  auto keyboard = InputSystem::AddKeyboard();
  std::vector<std::string> submitted;
  Subscription submits = field->OnSubmit().Subscribe(
      Event<std::string>::Listener::Lambda([&submitted](std::string text) { submitted.push_back(text); }));
  field->SetText("speed 3");
  events->SetSelectedGameObject(&field->GetGameObject());
  BaseEventData update(events);
  for (Key enter : {Key::Enter, Key::NumpadEnter}) {
    // The key press becomes visible to the field with the Update that follows.
    InputSystem::QueueEvent(InputEvent::KeyChange(enter, true));
    InputSystem::Update();
    field->OnUpdateSelected(update);  // not focused yet: nothing
    field->ActivateInputField();
    field->OnUpdateSelected(update);
    InputSystem::Update();             // still held: no second submit
    field->OnUpdateSelected(update);
    InputSystem::QueueEvent(InputEvent::KeyChange(enter, false));
    InputSystem::Update();
    // Leaves the field unfocused, so that the second key starts from the same state as the first.
    field->DeactivateInputField();
  }
  // One submit for each of the two keys, although the field was updated three times during each
  // press.
  EXPECT_EQ(submitted, (std::vector<std::string>{"speed 3", "speed 3"}));
}

}  // namespace
}  // namespace engine::ui
