// Tests of the UI event system's selection, text fields and buttons.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

TEST_F(RuntimeTest, EventSystemCurrentIsTheFirstStillEnabled) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  auto* first = GameObject::Create("Events A")->AddComponent<EventSystem>();
  auto* second = GameObject::Create("Events B")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), first);
  first->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), second);
  runtime().DestroyImmediate(&second->GetGameObject());
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(RuntimeTest, EventSystemSelectionReadsAbsentOnceDestroyed) {
  auto* events = GameObject::Create("Events")->AddComponent<EventSystem>();
  GameObject* field = GameObject::Create("Name field");
  field->AddComponent<InputField>()->SetText("abc");
  events->SetSelectedGameObject(field);
  ASSERT_EQ(events->CurrentSelectedGameObject(), field);
  EXPECT_NE(events->CurrentSelectedGameObject()->GetComponent<InputField>(), nullptr);
  runtime().DestroyImmediate(field);
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(RuntimeTest, ButtonClickEventRunsItsListeners) {
  auto* button = GameObject::Create("Button")->AddComponent<Button>();
  int clicks = 0;
  auto subscription = button->OnClick().Subscribe(Event<>::Listener::Lambda([&] { ++clicks; }));
  button->OnClick().Raise();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
