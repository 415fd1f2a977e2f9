// FillBar: the fill of value over maximum, and how hit points are written into it.
#include "gamecore/hud/fill_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks how a bar turns value and maximum into an image fill, and how floating-point hit points
// become whole numbers for it.
class FillBarTest : public testing::GameTest {};

TEST_F(FillBarTest, TheFillIsValueOverTheMaximumOfAtLeastOne) {
  engine::GameObject* object = engine::GameObject::Create("Bar");
  auto* bar = object->AddComponent<FillBar>();
  bar->fillImage = object->AddComponent<engine::ui::Image>();
  // A maximum of 0 counts as 1, so value 1 fills the bar instead of dividing by zero.
  bar->SetMaximum(0);
  bar->SetValue(1);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 1.0f);
  // Changing the maximum alone refreshes the fill with the stored value: 1 / 200 = 0.005.
  bar->SetMaximum(200);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0.005f);
  bar->SetValue(50);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0.25f);
}

TEST_F(FillBarTest, HitPointsAreTruncatedAndNegativeOrNaNShowAsZero) {
  EXPECT_EQ(FillBar::FromHitPoints(59.9), 59);
  EXPECT_EQ(FillBar::FromHitPoints(-3.5), 0);
  EXPECT_EQ(FillBar::FromHitPoints(std::nan("")), 0);
  // Truncation goes toward zero and keeps the sign; only FromHitPoints raises negatives to 0.
  EXPECT_EQ(FillBar::Truncate(-3.5), -3);
  EXPECT_EQ(FillBar::Truncate(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace gamecore
