// Tests of the source platform icon table.
#include "gamecore/widgets/source_platform_icons.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using SourcePlatformIconsTest = WidgetTest;

// Gives the three slots sprites with different names, so that the name returned for a pair of
// codes tells which slot was chosen.
TEST_F(SourcePlatformIconsTest, TheTableOfViewerAndEntryCodes) {
  auto* icons = engine::GameObject::Create("Icons")->AddComponent<SourcePlatformIcons>();
  EXPECT_EQ(SourcePlatformIcons::Instance(), icons);
  icons->First = engine::ui::Sprite::Create("first");
  icons->Second = engine::ui::Sprite::Create("second");
  icons->Third = engine::ui::Sprite::Create("third");
  // The answer depends on both codes: entry 1024 gives the third sprite to viewer 32 but the first
  // to viewer -1. Swapping 32 and 1024 changes nothing, and viewers 0 and -1 still get an icon.
  const struct {
    int viewer, entry;
    const char* sprite;
  } cases[] = {{32, 1024, "third"}, {1024, 32, "third"}, {32, 16, "second"}, {8, 2048, "first"}, {16, 8, "first"},
               {2048, 32, "second"}, {0, 8, "first"},   {0, 128, "first"}, {0, 16, "second"}, {-1, 1024, "first"},
               {4, 4, "second"}};
  for (const auto& c : cases) {
    EXPECT_EQ(icons->IconFor(c.viewer, c.entry)->Name(), c.sprite) << c.viewer << ", " << c.entry;
  }
}

}  // namespace
}  // namespace gamecore::testing
