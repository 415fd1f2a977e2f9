// HelpContextMarker: the most recently enabled marker publishes its page, disabling any marker
// clears it to 39, and the help glyphs follow the presentation.
#include "gamecore/hud/help_context_marker.h"

#include <gtest/gtest.h>

#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

using HelpContextMarkerTest = LevelHudTest;

// Covers the page number that markers share through a static and the glyph images each marker
// owns. This helper builds a marker with both images, and activating or deactivating its object is
// what moves the shared page.
HelpContextMarker* Marker(int page) {
  engine::GameObject* object = engine::GameObject::Create("Marker " + std::to_string(page));
  // Inactive while it is wired, so Page and both glyphs are set before the caller's
  // SetActive(true) publishes the page.
  object->SetActive(false);
  auto* marker = object->AddComponent<HelpContextMarker>();
  marker->Page = page;
  marker->HelpGlyph = engine::GameObject::Create("Glyph", object)->AddComponent<engine::ui::Image>();
  marker->HelpPadGlyph = engine::GameObject::Create("Pad glyph", object)->AddComponent<engine::ui::Image>();
  return marker;
}

TEST_F(HelpContextMarkerTest, TheLastEnabledMarkerWinsAndAnyDisableClears) {
  EXPECT_EQ(HelpContextMarker::CurrentPage(), 39);
  HelpContextMarker* a = Marker(4);
  HelpContextMarker* b = Marker(11);
  a->GetGameObject().SetActive(true);
  EXPECT_EQ(HelpContextMarker::CurrentPage(), 4);
  b->GetGameObject().SetActive(true);
  EXPECT_EQ(HelpContextMarker::CurrentPage(), 11);
  a->GetGameObject().SetActive(false);  // not the winner, still clears
  // Marker b is still active with page 11, but the page does not fall back to it.
  EXPECT_EQ(HelpContextMarker::CurrentPage(), 39);
}

TEST_F(HelpContextMarkerTest, GlyphsFollowThePresentation) {
  HelpContextMarker* marker = Marker(4);
  marker->GetGameObject().SetActive(true);
  EXPECT_EQ(Glyph(marker->HelpGlyph.Get()), "keys/I");
  EXPECT_FALSE(marker->HelpPadGlyph->GetGameObject().ActiveSelf());
  // The marker stays active across the switch, so the glyphs must change without being enabled
  // again.
  SwitchPresentation(true);
  EXPECT_EQ(Glyph(marker->HelpGlyph.Get()), "pad/RightTrigger");
  EXPECT_EQ(Glyph(marker->HelpPadGlyph.Get()), "pad/WestButton");
  EXPECT_TRUE(marker->HelpPadGlyph->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore::testing
