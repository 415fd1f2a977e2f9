// Tests of toggles: click and submit flip, notification, interactable.
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

// Clicks, submits and sets a toggle, and collects each notified value in the fixture's vector.
// That vector shows both how often listeners ran and which state they were given.
class ToggleTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    events = GameObject::Create("Events")->AddComponent<EventSystem>();
    toggle = GameObject::Create("Toggle")->AddComponent<Toggle>();
    toggle->OnValueChanged().Add(Delegate<void(bool)>::Lambda([this](bool on) { seen.push_back(on); }));
  }
  EventSystem* events = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> seen;
};

TEST_F(ToggleTest, LeftClicksAndSubmitsFlipWithNotification) {
  PointerEventData left(events);
  PointerEventData right(events);
  right.button = PointerButton::Right;
  BaseEventData submit(events);
  toggle->OnPointerClick(left);
  toggle->OnPointerClick(right);
  toggle->OnSubmit(submit);
  // The left click turns it on and the submit turns it off again; the right click leaves no entry.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // Sets up the next call: the toggle is already on, so SetIsOn(true) has nothing to report.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change
  EXPECT_EQ(seen.size(), 2u);
  toggle->SetInteractable(false);
  toggle->OnSubmit(submit);
  // Still on, so the submit was ignored.
  EXPECT_TRUE(toggle->IsOn());
}

}  // namespace
}  // namespace engine::ui
