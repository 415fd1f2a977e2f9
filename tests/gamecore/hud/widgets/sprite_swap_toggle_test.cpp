// Tests of the toggle that swaps a sprite.
#include "gamecore/hud/widgets/sprite_swap_toggle.h"

#include "engine/core/runtime.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

class SpriteSwapToggleTest : public GameTest {};

TEST_F(SpriteSwapToggleTest, ShowsItsStateOnWakeOnEveryChangeAndOnEnable) {
  auto* onSprite = engine::ui::Sprite::Create("on");
  auto* offSprite = engine::ui::Sprite::Create("off");
  SpriteSwapToggle* toggle = nullptr;
  engine::ui::Image* image = nullptr;
  {
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("Toggle");
    image = object->AddComponent<engine::ui::Image>();
    toggle = object->AddComponent<SpriteSwapToggle>();
    toggle->OnSprite = onSprite;
    toggle->OffSprite = offSprite;
    toggle->TargetImage = image;
  }
  EXPECT_EQ(image->GetSprite(), offSprite);
  toggle->SetEnabled(false);
  toggle->SetIsOn(true);  // by code, while disabled: shows at once
  EXPECT_EQ(image->GetSprite(), onSprite);
  image->SetSprite(nullptr);
  toggle->SetEnabled(true);  // and again at enable
  EXPECT_EQ(image->GetSprite(), onSprite);
  toggle->SetIsOn(false);
  EXPECT_EQ(image->GetSprite(), offSprite);
  engine::Runtime::Current().DestroyImmediate(image);
  toggle->SetIsOn(true);  // a destroyed target: nothing
  toggle->Apply(false);
}

}  // namespace
}  // namespace gamecore::testing
