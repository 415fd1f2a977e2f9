// Tests of the alpha hit-test threshold set on wake.
#include "gamecore/widgets/alpha_hit_test_image.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using AlphaHitTestImageTest = WidgetTest;

TEST_F(AlphaHitTestImageTest, WakeSetsTheThresholdToOneHalf) {
  engine::GameObject* object = RectObject("Map");
  auto* image = object->AddComponent<engine::ui::Image>();
  object->AddComponent<AlphaHitTestImage>();
  EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0.5f);
}

}  // namespace
}  // namespace gamecore::testing
