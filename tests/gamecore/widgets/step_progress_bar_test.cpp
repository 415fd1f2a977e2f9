// Tests of the loading progress bar: its wake, steps and totals, the shown and cleared fill.
#include "gamecore/widgets/step_progress_bar.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using StepProgressBarTest = WidgetTest;

TEST_F(StepProgressBarTest, TheFillIsStepOverTotal) {
  engine::GameObject* object = RectObject("Loading");
  object->SetActive(false);
  auto* bar = object->AddComponent<StepProgressBar>();
  bar->FillImage = object->AddComponent<engine::ui::Image>();
  bar->LoadingView = object->AddComponent<engine::ui::Text>();
  bar->Step = 40;
  object->SetActive(true);
  EXPECT_EQ(StepProgressBar::Instance(), bar);
  EXPECT_FALSE(bar->LoadingView->Enabled());
  EXPECT_EQ(bar->Step, 0);
  EXPECT_EQ(bar->FillImage->FillAmount(), 0.0f);
  bar->SetTotal(300);
  bar->SetStep(150);  // the second of three loading phases, half done
  EXPECT_FLOAT_EQ(bar->Fraction, 0.5f);
  EXPECT_FLOAT_EQ(bar->FillImage->FillAmount(), 0.5f);
  bar->Clear();
  EXPECT_EQ(bar->FillImage->FillAmount(), 0.0f);
  bar->ShowFraction();
  EXPECT_FLOAT_EQ(bar->FillImage->FillAmount(), 0.5f);
  runtime().Destroy(object);
  Frame();
  EXPECT_EQ(StepProgressBar::Instance(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
