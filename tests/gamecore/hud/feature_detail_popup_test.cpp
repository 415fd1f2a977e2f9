// FeatureDetailPopup: the perk's tier and progress by use count, the tier section following the
// perk while shown and not after Hide or the HUD's close, and a tile without a goal.
#include "gamecore/hud/feature_detail_popup.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/flag_perk.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/hud/game_hud.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore {
namespace {

class FeatureDetailPopupTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Feature");
    feature = object->AddComponent<TileFeature>();
    object->AddComponent<HitPointModifier>();
    perk = engine::GameObject::Create("Perk", object)->AddComponent<FlagPerk>();
    engine::GameObject* popupObject = engine::GameObject::Create("FeaturePopup");
    popupObject->SetActive(false);
    popup = popupObject->AddComponent<FeatureDetailPopup>();
    popup->tierText = MakeText("Tier");
    popup->tierProgressText = MakeText("Progress");
    popup->featureValueText = MakeText("Value");
    popup->goalText = MakeText("Goal");
    popup->goalSection = engine::GameObject::Create("GoalSection");
    popup->tierSection = engine::GameObject::Create("TierSection");
  }

  TileFeature* feature = nullptr;
  PerkBase* perk = nullptr;
  FeatureDetailPopup* popup = nullptr;
};

TEST_F(FeatureDetailPopupTest, TiersAndProgressByUseCount) {
  struct Case {
    int uses, tier;
    const char* progress;
  };
  const Case cases[] = {{0, 0, "0 / 50"},      {49, 0, "49 / 50"},     {50, 1, "50 / 100"}, {199, 2, "199 / 200"},
                        {500, 4, "500 / 1000"}, {999, 4, "999 / 1000"}, {1000, 5, ""}};
  for (const Case& c : cases) {
    perk->uses = c.uses;
    popup->Show(*feature);
    EXPECT_EQ(popup->tierText->GetText(), std::to_string(c.tier)) << c.uses;
    EXPECT_EQ(popup->tierProgressText->GetText(), c.progress) << c.uses;
    EXPECT_TRUE(popup->tierSection->ActiveSelf());
    EXPECT_FALSE(popup->goalSection->ActiveSelf());  // the feature's tile has no goal
    popup->Hide();
  }
}

// Closed by its own Hide or by the HUD's close (the pause menu's path), the popup stops
// following the perk.
TEST_F(FeatureDetailPopupTest, TheTierFollowsThePerkWhileShownAndNotAfterHide) {
  struct Case {
    const char* closer;
    void (*close)(FeatureDetailPopup&);
  };
  const Case cases[] = {{"Hide", [](FeatureDetailPopup& p) { p.Hide(); }},
                        {"GameHud::CloseCurrentPopup", [](FeatureDetailPopup&) { GameHud::CloseCurrentPopup(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closer);
    perk->uses = 49;
    popup->Show(*feature);
    perk->uses = 50;
    perk->UsedEvent.Raise();
    EXPECT_EQ(popup->tierText->GetText(), "1");
    perk->uses = 100;
    perk->TierRaised.Raise();
    EXPECT_EQ(popup->tierText->GetText(), "2");
    c.close(*popup);
    EXPECT_EQ(InfoPopup::Current(), nullptr);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    perk->uses = 1000;
    perk->UsedEvent.Raise();
    perk->TierRaised.Raise();
    EXPECT_EQ(popup->tierText->GetText(), "2");
    EXPECT_EQ(popup->featureValueText->GetText(), "1");
  }
}

}  // namespace
}  // namespace gamecore
