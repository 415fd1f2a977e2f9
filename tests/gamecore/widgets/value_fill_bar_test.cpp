// Tests of the value bar: value over maximum, a maximum of 0 or below counting as 1.
#include "gamecore/widgets/value_fill_bar.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using ValueFillBarTest = WidgetTest;

TEST_F(ValueFillBarTest, FillsValueOverMaximumClampedByTheImage) {
  auto* bar = RectObject("Bar")->AddComponent<ValueFillBar>();
  bar->FillImage = bar->GetGameObject().AddComponent<engine::ui::Image>();
  const struct {
    int value, maximum;
    float fill;
  } cases[] = {{3, 4, 0.75f}, {0, 4, 0.0f}, {3, 0, 1.0f}, {3, -2, 1.0f}, {1, 0, 1.0f}, {-1, 4, 0.0f}};
  for (const auto& c : cases) {
    bar->SetMaximum(c.maximum);
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->FillImage->FillAmount(), c.fill) << c.value << " / " << c.maximum;
    EXPECT_EQ(bar->GetValue(), c.value);
    EXPECT_EQ(bar->GetMaximum(), c.maximum);
  }
}

}  // namespace
}  // namespace gamecore::testing
