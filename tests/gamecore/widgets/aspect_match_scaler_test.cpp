// Tests of the aspect match: narrower than 16:9 matches the width, else the height.
#include "gamecore/widgets/aspect_match_scaler.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using AspectMatchScalerTest = WidgetTest;

TEST_F(AspectMatchScalerTest, FollowsTheWindowShape) {
  auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetMatchWidthOrHeight(0.5f);
  canvas->AddComponent<AspectMatchScaler>();
  Frame();
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);  // 1920 x 1080 is exactly 16:9
  const struct {
    int w, h;
    float match;
  } cases[] = {{1920, 1200, 0.0f}, {2560, 1080, 1.0f}, {1280, 1024, 0.0f}, {1280, 720, 1.0f}};
  for (const auto& c : cases) {
    engine::Screen::SetResolution(c.w, c.h, false);
    Frame();
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace gamecore::testing
