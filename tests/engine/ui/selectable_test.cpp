// Tests of selectables: neighbours, pointer state and selection on press; buttons.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// Places buttons at known points of a 1000 by 1000 window and checks navigation, pointer state and
// clicks. The handlers are called directly with event data built in the test, so no input device
// or ray cast takes part. The data carries the event system in which a press selects the button.
// Interactability matters twice: it rules a button out as a neighbour and stops it from clicking.
class SelectableTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::SetResolution(1000, 1000, false);
    events = GameObject::Create("Events")->AddComponent<EventSystem>();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  Button* At(const std::string& name, float x, float y) {
    GameObject* object = GameObject::Create(name, canvas);
    auto* rect = object->AddComponent<RectTransform>();
    // Anchored to the lower left corner of the window-sized canvas, the position given is the
    // pivot's place in window pixels.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition({x, y});
    return object->AddComponent<Button>();
  }
  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(SelectableTest, AutomaticNeighboursAreTheBestAlignedNearest) {
  Button* centre = At("Centre", 500, 500);
  Button* up = At("Up", 500, 700);
  Button* farUp = At("FarUp", 500, 900);
  Button* upRight = At("UpRight", 800, 650);
  Button* right = At("Right", 700, 500);
  // FarUp lies in the same direction but 400 away instead of 200, and UpRight is off to the side.
  EXPECT_EQ(centre->FindSelectableOnUp(), up);
  EXPECT_EQ(centre->FindSelectableOnRight(), right);
  EXPECT_EQ(centre->FindSelectableOnDown(), nullptr);
  EXPECT_EQ(up->FindSelectableOnUp(), farUp);
  // Not interactable, disabled or in None mode: not a neighbour.
  up->SetInteractable(false);
  right->SetEnabled(false);
  Navigation none;
  none.mode = Navigation::Mode::None;
  // Rules out the last button straight above, so that the search has to settle for a diagonal one.
  farUp->SetNavigation(none);
  // UpRight lies 300 to the right and 150 up, and still counts as up.
  EXPECT_EQ(centre->FindSelectableOnUp(), upRight);
  // Vertical mode answers only up and down.
  Navigation vertical;
  vertical.mode = Navigation::Mode::Vertical;
  centre->SetNavigation(vertical);
  EXPECT_EQ(centre->FindSelectableOnRight(), nullptr);
  EXPECT_EQ(centre->FindSelectableOnUp(), upRight);
}

TEST_F(SelectableTest, LeftPressSelectsAndTracksPointerState) {
  Button* button = At("Button", 100, 100);
  PointerEventData data(events);
  // A press with another button must leave the selection empty.
  data.button = PointerButton::Right;
  button->OnPointerDown(data);
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  data.button = PointerButton::Left;
  button->OnPointerEnter(data);
  button->OnPointerDown(data);
  EXPECT_EQ(events->CurrentSelectedGameObject(), &button->GetGameObject());
  EXPECT_TRUE(button->IsPointerDown());
  EXPECT_TRUE(button->IsPointerInside());
  EXPECT_TRUE(button->HasSelection());
  button->OnPointerUp(data);
  button->OnPointerExit(data);
  EXPECT_FALSE(button->IsPointerDown());
  EXPECT_FALSE(button->IsPointerInside());
  // The button is told of the lost selection by the event system; no handler is called on it here.
  events->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(button->HasSelection());
}

TEST_F(SelectableTest, ButtonsClickOnLeftClickAndSubmitWhileInteractable) {
  Button* button = At("Button", 100, 100);
  int clicks = 0;
  auto subscription = button->OnClick().Subscribe(Event<>::Listener::Lambda([&] { ++clicks; }));
  PointerEventData data(events);
  // The button in new event data is left as it is, and it counts as the left one.
  button->OnPointerClick(data);
  data.button = PointerButton::Middle;
  button->OnPointerClick(data);
  BaseEventData submit(events);
  button->OnSubmit(submit);
  // The left click and the submit count, the middle click does not.
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  button->OnSubmit(submit);
  // Submitting a button that is not interactable raises nothing.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::ui
