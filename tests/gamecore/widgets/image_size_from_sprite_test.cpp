// Tests of sizing an image after its sprite.
#include "gamecore/widgets/image_size_from_sprite.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using ImageSizeFromSpriteTest = WidgetTest;

// Checks that an image's rectangle is sized from its sprite times a scale, keeping the
// proportions: at the default scale 126 x 252 becomes 70 x 140.
TEST_F(ImageSizeFromSpriteTest, TheDefaultScaleTurns126UnitsInto70) {
  engine::GameObject* object = RectObject("Icon");
  auto* sizer = object->AddComponent<ImageSizeFromSprite>();
  sizer->Image = object->AddComponent<engine::ui::Image>();
  engine::ui::Sprite* sprite = engine::ui::Sprite::Create("Crest");
  sprite->SetSize({126, 252});
  sizer->SetSprite(sprite);
  EXPECT_EQ(sizer->Image->GetSprite(), sprite);
  const engine::Vector2 size = object->GetComponent<engine::ui::RectTransform>()->SizeDelta();
  EXPECT_FLOAT_EQ(size.x, 70.0f);
  EXPECT_FLOAT_EQ(size.y, 140.0f);
  // A scale of 126 gives the sprite's own size; Refresh applies it to the sprite already set.
  sizer->Scale = 126.0f;
  sizer->Refresh();
  EXPECT_EQ(object->GetComponent<engine::ui::RectTransform>()->SizeDelta(), (engine::Vector2{126, 252}));
}

}  // namespace
}  // namespace gamecore::testing
