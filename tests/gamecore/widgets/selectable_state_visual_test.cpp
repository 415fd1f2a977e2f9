// Tests of the combined state visual: sources found below it (inactive ones too) and its look.
#include "gamecore/widgets/selectable_state_visual.h"

#include "gamecore/widgets/state_slider.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using SelectableStateVisualTest = WidgetTest;

// Takes one row through idle, hovered and selected and reads the result from its sprite, its frame
// object and two shader floats. The row stays inactive until its fields and children are in place,
// so that waking finds them all. The events go to the child slider and not to the row, and a frame
// follows each before the look is checked. At the end the row is destroyed to show that its
// material copy goes with it.
TEST_F(SelectableStateVisualTest, ShowsTheStateOfItselfAndOfEverySourceBelow) {
  MouseMove(1900, 1070);  // away from the row, so only the scripted events count
  engine::GameObject* object = RectObject("Row");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* visual = object->AddComponent<SelectableStateVisual>();
  visual->TargetImage = image;
  visual->NormalSprite = engine::ui::Sprite::Create("normal");
  visual->ActiveSprite = engine::ui::Sprite::Create("active");
  visual->PressedOrSelectedObject = engine::GameObject::Create("Frame", object);
  auto* slider = RectObject("Slider", 0, 0, 100, 20, object)->AddComponent<StateSlider>();
  engine::GameObject* hiddenChild = RectObject("Hidden", 0, 0, 10, 10, object);
  hiddenChild->SetActive(false);
  hiddenChild->AddComponent<StateSlider>();
  object->SetActive(true);
  // The slider and the one on the inactive child both count.
  EXPECT_EQ(visual->StateSources.size(), 2u);
  const engine::Ref<engine::Material> copy = visual->MaterialInstance;
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(image->GetMaterial(), copy.Get());

  Frame();
  EXPECT_EQ(image->GetSprite()->Name(), "normal");
  EXPECT_FALSE(visual->PressedOrSelectedObject->ActiveSelf());
  auto enter = Pointer();
  slider->OnPointerEnter(enter);
  Frame();
  EXPECT_EQ(image->GetSprite()->Name(), "active");
  EXPECT_EQ(copy->GetFloat(kShaderHoverProperty), 1.0f);
  EXPECT_EQ(copy->GetFloat(kShaderSelectionProperty), 0.0f);
  EXPECT_FALSE(visual->PressedOrSelectedObject->ActiveSelf());
  events->SetSelectedGameObject(&slider->GetGameObject());
  Frame();
  // The pointer has not left the slider, yet hover drops to 0, because selection takes precedence
  // over it. The frame object, off during the hover, now shows.
  EXPECT_EQ(copy->GetFloat(kShaderHoverProperty), 0.0f);
  EXPECT_EQ(copy->GetFloat(kShaderSelectionProperty), 1.0f);
  EXPECT_TRUE(visual->PressedOrSelectedObject->ActiveSelf());
  runtime().Destroy(object);
  // The destruction has taken effect once this frame is over, and the kept reference then reads
  // null.
  Frame();
  EXPECT_EQ(copy.Get(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
