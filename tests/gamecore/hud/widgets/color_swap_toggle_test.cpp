// Tests of the toggle that swaps a colour.
#include "gamecore/hud/widgets/color_swap_toggle.h"

#include "engine/core/runtime.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Checks that a toggle paints its target graphic in one of two colours, first when enabled and
// again on a change of state, and tolerates an emptied target. The object is inactive during
// setup, so target, colours and state are in place before it wakes.
class ColorSwapToggleTest : public GameTest {};

TEST_F(ColorSwapToggleTest, ShowsItsStateByColourAndIgnoresAMissingTarget) {
  const engine::Color on = engine::Color::Green();
  const engine::Color off = engine::Color::Red();
  auto* object = engine::GameObject::Create("Toggle");
  object->SetActive(false);
  auto* graphic = object->AddComponent<engine::ui::Image>();
  auto* toggle = object->AddComponent<ColorSwapToggle>();
  toggle->TargetGraphic = graphic;
  toggle->OnColor = on;
  toggle->OffColor = off;
  toggle->SetIsOnWithoutNotify(true);
  object->SetActive(true);  // wake and enable
  EXPECT_EQ(graphic->GetColor(), on);
  toggle->SetIsOn(false);
  EXPECT_EQ(graphic->GetColor(), off);
  toggle->TargetGraphic.Reset();
  toggle->SetIsOn(true);
  // With no target the graphic keeps the off colour.
  EXPECT_EQ(graphic->GetColor(), off);
}

}  // namespace
}  // namespace gamecore::testing
