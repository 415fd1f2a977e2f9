// Tests of the hover brightening: doubled channels on enter, the colour back on exit and click.
#include "gamecore/widgets/hover_brighten.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using HoverBrightenTest = WidgetTest;

TEST_F(HoverBrightenTest, EnterBrightensExitAndClickRestore) {
  engine::GameObject* object = RectObject("Card");
  object->SetActive(false);
  object->AddComponent<engine::ui::Image>()->SetColor({0.25f, 0.5f, 0.125f, 0.5f});
  auto* brighten = object->AddComponent<HoverBrighten>();
  object->SetActive(true);
  auto e = Pointer();
  brighten->OnPointerEnter(e);
  EXPECT_EQ(brighten->Graphic->GetColor(), (engine::Color{0.5f, 1.0f, 0.25f, 1.0f}));
  brighten->OnPointerClick(e);
  EXPECT_EQ(brighten->Graphic->GetColor(), (engine::Color{0.25f, 0.5f, 0.125f, 0.5f}));
  brighten->OnPointerEnter(e);
  brighten->OnPointerExit(e);
  EXPECT_EQ(brighten->Graphic->GetColor(), (engine::Color{0.25f, 0.5f, 0.125f, 0.5f}));
}

}  // namespace
}  // namespace gamecore::testing
