// HeldTileInfoDispatcher: the info key shows and hides the held tile's popup by kind, replaces
// another popup, ignores tiles without info; the prompts' glyphs and visibility.
#include "gamecore/hud/held_tile_info_dispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/general_settings_panel.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

// Checks the path from the info key to the popup of the held tile, and the prompts beside it. Hold
// gives the placement controller a tile of a chosen kind, and Alt presses or releases the key and
// runs a frame. The tests then compare the current popup with the dispatcher's ShownPopup. The
// prompts are tested through their glyph sprites and through which of them are active for a given
// tile, presentation and hint setting.
class HeldTileInfoDispatcherTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    placement = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    placement->SetEnabled(false);  // only its held tile is read here
    prompts = hud->GetGameObject().FindChild(content::kHeldTilePromptsName)->GetComponent<HeldTileInfoDispatcher>();
  }
  // Builds only what the kind needs: kind 1 gets a feature child, kind 0 a host whose mount
  // carries an attacker, and the others are bare tiles. An earlier tile is not destroyed, only
  // replaced as the held one.
  HexTile* Hold(int kind) {
    engine::GameObject* object = engine::GameObject::Create("Held " + std::to_string(kind));
    auto* tile = object->AddComponent<HexTile>();
    tile->kind = kind;
    if (kind == 1) engine::GameObject::Create("Feature", object)->AddComponent<TileFeature>();
    if (kind == 0) {
      engine::GameObject* hostObject = engine::GameObject::Create("Host", object);
      auto* host = hostObject->AddComponent<UpgradeHost>();
      auto* mount = engine::GameObject::Create("Mount", hostObject)->AddComponent<AttackerMount>();
      mount->attacker = engine::GameObject::Create("Attacker", hostObject)->AddComponent<Attacker>();
      host->mount = mount;
    }
    placement->HeldTile = tile;
    return tile;
  }
  void Alt(bool down) {
    // The key change takes effect in the frame that follows, so checks are valid only after both
    // calls.
    Key(InputKey::LeftAlt, down);
    Frame();
  }
  static bool Shown(const engine::Ref<engine::ui::Image>& glyph) { return glyph->GetGameObject().ActiveSelf(); }

  PlacementController* placement = nullptr;
  HeldTileInfoDispatcher* prompts = nullptr;
};

TEST_F(HeldTileInfoDispatcherTest, TheInfoKeyShowsThePopupOfTheHeldKindUntilReleased) {
  struct Case {
    int kind;
    // A function rather than a pointer, because the popups belong to the HUD of the running test
    // and are looked up only inside the loop.
    InfoPopup* (*popup)(const GameHud&);
  };
  const Case cases[] = {
      {0, [](const GameHud& h) -> InfoPopup* { return h.HostPopup.Get(); }},
      {1, [](const GameHud& h) -> InfoPopup* { return h.FeaturePopup.Get(); }},
      {2, [](const GameHud& h) -> InfoPopup* { return h.HeldTilePopupA.Get(); }},
      {3, [](const GameHud& h) -> InfoPopup* { return h.HeldTilePopupB.Get(); }},
  };
  for (const Case& c : cases) {
    Hold(c.kind);
    InfoPopup* expected = c.popup(*hud);
    Alt(true);
    EXPECT_EQ(InfoPopup::Current(), expected) << c.kind;
    EXPECT_TRUE(expected->GetGameObject().ActiveSelf());
    // The dispatcher remembers which popup it opened, and the release below must clear this along
    // with the current popup.
    EXPECT_EQ(prompts->ShownPopup.Get(), expected);
    Alt(false);
    EXPECT_EQ(InfoPopup::Current(), nullptr) << c.kind;
    EXPECT_FALSE(expected->GetGameObject().ActiveSelf());
    EXPECT_EQ(prompts->ShownPopup.Get(), nullptr);
  }
  // Tiles of kind 4 and above have none.
  Hold(4);
  Alt(true);
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  Alt(false);
  EXPECT_FALSE(HeldTileInfoDispatcher::HasInfo(nullptr));
}

TEST_F(HeldTileInfoDispatcherTest, ThePressReplacesAnotherOpenPopup) {
  InfoPopup* other = hud->PowerPopup.Get();
  other->GetGameObject().SetActive(true);
  InfoPopup::SetCurrent(other);
  Hold(2);
  // The press hides the power popup first and then makes its own popup current, so two are never
  // open together.
  Alt(true);
  EXPECT_FALSE(other->GetGameObject().ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), hud->HeldTilePopupA.Get());
  // Hidden by someone else meanwhile: the release hides nothing further.
  GameHud::CloseCurrentPopup();
  Alt(false);
  EXPECT_EQ(InfoPopup::Current(), nullptr);
}

TEST_F(HeldTileInfoDispatcherTest, AHeldTileWithoutItsHostOrFeatureIsAMissingReference) {
  for (const int kind : {0, 1}) {
    auto* tile = engine::GameObject::Create("Bare " + std::to_string(kind))->AddComponent<HexTile>();
    tile->kind = kind;
    // Kind 0 needs a host and kind 1 a feature. The error must come before any popup is made
    // current, or a half-filled one would stay open.
    EXPECT_THROW(HeldTileInfoDispatcher::ShowInfoFor(tile), engine::MissingReferenceError) << kind;
    EXPECT_EQ(InfoPopup::Current(), nullptr) << kind;
  }
}

TEST_F(HeldTileInfoDispatcherTest, PromptGlyphsAndTheirVisibility) {
  EXPECT_EQ(Glyph(prompts->RotateLeftGlyph.Get()), "keys/Q");
  EXPECT_EQ(Glyph(prompts->RotateRightGlyph.Get()), "keys/E");
  EXPECT_EQ(Glyph(prompts->WheelGlyph.Get()), "mouse/wheel");
  EXPECT_EQ(Glyph(prompts->InfoGlyph.Get()), "keys/LeftAlt");
  struct Case {
    int kind;  // -1: nothing held
    bool gamepad, prompts;
    bool rotate, wheel, info;
  };
  // Rotation shows for any held tile except kind 0, the wheel only if the gamepad is also off, and
  // info only for kinds below 4. So kind 5 has rotation but no info, and kind 0 the reverse. With
  // the hints off, nothing shows.
  const Case cases[] = {
      {2, false, true, true, true, true},   {0, false, true, false, false, true},
      {5, false, true, true, true, false},  {-1, false, true, false, false, false},
      {2, true, true, true, false, true},   {2, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    if (c.kind >= 0) {
      Hold(c.kind);
    } else {
      placement->HeldTile = engine::Ref<HexTile>();
    }
    GeneralSettingsPanel::SetShowCellHints(c.prompts);
    SwitchPresentation(c.gamepad);
    // Raised by hand after tile, setting and presentation are in place, so that the prompts are
    // worked out from the complete case.
    GeneralSettingsPanel::HintsOptionChanged().Raise();
    EXPECT_EQ(Shown(prompts->RotateLeftGlyph), c.rotate) << c.kind;
    EXPECT_EQ(Shown(prompts->RotateRightGlyph), c.rotate) << c.kind;
    EXPECT_EQ(Shown(prompts->WheelGlyph), c.wheel) << c.kind;
    EXPECT_EQ(Shown(prompts->InfoGlyph), c.info) << c.kind;
  }
  // The last case left the hints off, so these checks also show that the glyphs are updated while
  // hidden.
  SwitchPresentation(true);
  EXPECT_EQ(Glyph(prompts->RotateLeftGlyph.Get()), "pad/LeftShoulder");
  EXPECT_EQ(Glyph(prompts->RotateRightGlyph.Get()), "pad/RightShoulder");
  EXPECT_EQ(Glyph(prompts->InfoGlyph.Get()), "pad/LeftTrigger");
  // The setting is static and would otherwise stay off after this test.
  GeneralSettingsPanel::SetShowCellHints(true);
}

}  // namespace
}  // namespace gamecore::testing
