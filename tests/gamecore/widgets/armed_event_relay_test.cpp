// Tests of the armed relay with the navigator's pointer events: a click on what was pressed
// fires, one that began elsewhere does not.
#include "gamecore/widgets/armed_event_relay.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using ArmedEventRelayTest = WidgetTest;

TEST_F(ArmedEventRelayTest, AClickFiresOnlyAfterAPressOnIt) {
  engine::GameObject* object = RectObject("Tile", 100, 100, 200, 200);
  object->AddComponent<engine::ui::Image>();
  auto* relay = object->AddComponent<ArmedEventRelay>();
  int fired = 0;
  relay->Event.Add(engine::Delegate<void()>::Lambda([&fired] { ++fired; }));
  MouseMove(150, 150);
  Frame();
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  MouseButton(engine::MouseButton::Left, false);  // up, then click, in one frame
  Frame();
  EXPECT_EQ(fired, 1);
  MouseMove(150, 150);
  relay->Disarm();
  relay->Fire();
  EXPECT_EQ(fired, 1);
  relay->Arm();
  auto exit = Pointer();
  relay->OnPointerExit(exit);
  relay->Fire();
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace gamecore::testing
