// Tests of the image's own material: made on first need, named floats, destroyed with it.
#include "gamecore/widgets/ui_material_instance.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using UIMaterialInstanceTest = WidgetTest;

TEST_F(UIMaterialInstanceTest, CopiesOnceSetsNamedFloatsAndDestroysTheCopy) {
  engine::GameObject* object = RectObject("Portrait");
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* instance = object->AddComponent<UIMaterialInstance>();
  instance->SetFloat("_Desaturate", 0.75f);
  const engine::Ref<engine::Material> copy = instance->Material;
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(image->GetMaterial(), copy.Get());
  EXPECT_FLOAT_EQ(copy->GetFloat("_Desaturate"), 0.75f);
  EXPECT_EQ(engine::ui::Graphic::DefaultMaterial()->GetFloat("_Desaturate"), 0.0f);
  instance->SetFloat("_Desaturate", 0.25f);
  EXPECT_EQ(instance->Material.Get(), copy.Get());  // no second copy
  runtime().Destroy(object);
  Frame();
  EXPECT_EQ(copy.Get(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing
