// Tests of the fader: its own material copy on a plain image, and a button it wakes first.
#include "gamecore/widgets/ui_material_faders.h"

#include "gamecore/widgets/stateful_button.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using UIMaterialFadersTest = WidgetTest;

TEST_F(UIMaterialFadersTest, OnAPlainImageItMakesAnimatesAndDestroysItsOwnCopy) {
  engine::GameObject* object = RectObject("Glow");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* fader = object->AddComponent<UIMaterialFaders>();
  fader->Graphic = image;
  object->SetActive(true);
  const engine::Ref<engine::Material> copy = fader->Material;
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_FALSE(fader->Shared);
  EXPECT_EQ(image->GetMaterial(), copy.Get());
  EXPECT_NE(copy.Get(), engine::ui::Graphic::DefaultMaterial());
  StepFrames(3, 0.5);
  EXPECT_FLOAT_EQ(copy->GetFloat(kShaderFadeTimeProperty), 1.5f);
  fader->RestartFade();
  StepFrames(1, 0.5);
  EXPECT_FLOAT_EQ(copy->GetFloat(kShaderFadeTimeProperty), 0.5f);
  runtime().Destroy(object);
  Frame();
  EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(UIMaterialFadersTest, AddedBeforeTheButtonWokeItInitialisesTheButtonAndSharesItsCopy) {
  engine::GameObject* object = RectObject("Button");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::ui::Image>();
  // The fader comes first, so it wakes before the button.
  auto* fader = object->AddComponent<UIMaterialFaders>();
  auto* button = object->AddComponent<StatefulButton>();
  button->TargetImage = image;
  object->SetActive(true);
  ASSERT_NE(button->GetMaterialInstance(), nullptr);
  EXPECT_TRUE(fader->Shared);
  EXPECT_EQ(fader->Material.Get(), button->GetMaterialInstance());
  EXPECT_EQ(button->Fader.Get(), fader);
  // The fader going first never destroys the button's copy.
  runtime().DestroyImmediate(fader);
  EXPECT_NE(button->GetMaterialInstance(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
