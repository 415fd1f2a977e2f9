// The info-popup contract over the simple popups: one current popup, only the current one hides
// itself, the board object's help pages by kind and its title, the held-tile text popups (also
// with their object gone), and the live creature popup's figures and listener.
#include "gamecore/hud/info_popup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/hunted_creature.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/building_info_popup.h"
#include "gamecore/hud/power_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/text_info_popup.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore {
namespace {

// Hides a popup from its own destruction, after the popup's object (a child) is gone.
class HideOnDestroy : public engine::Component {
 public:
  // Has to be set before the owning object is destroyed, because OnDestroy uses it without a null
  // check.
  InfoPopup* popup = nullptr;

 protected:
  void OnDestroy() override { popup->Hide(); }
};

// Cases build their popups by hand from the helpers below and show them directly. Popups from
// MakePopup start switched off, so an active object afterwards means that something switched it
// on.
class InfoPopupTest : public testing::HudTest {
 protected:
  // Two languages with the popup formats the cases read.
  void SetUp() override {
    HudTest::SetUp();
    const auto folder = harness().DataFolder() / "content" / Localization::kResourcesFolder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Localization reads it. The table leaves out popup.creature.title and
    // popup.creature.hunted_title; the creature cases therefore expect the bare key as the title.
    std::ofstream(folder / "texts.xml", std::ios::binary) << R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <language code="en" culture="en-US"><t name="title">Title</t><t name="popup.building.bonus">Bonus {0}%</t><t name="popup.building.multiplier">x{0}</t></language>
  <language code="de" culture="de-DE"><t name="title">Titel</t><t name="popup.building.bonus">Bonus {0} %</t><t name="popup.building.multiplier">x{0}</t></language>
</texts>
)";
    // Localization is static state that outlives a case, so it is reset before the new file is
    // listed, and the language is chosen once the list exists.
    Localization::Reset();
    Localization::LoadLanguageList();
    Localization::SetLanguage("en");
  }

  template <class T>
  T* MakePopup(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Switched off before the component is added, so the popup never exists on a visible object
    // until a case shows it.
    object->SetActive(false);
    return object->AddComponent<T>();
  }
  BoardObjectInfoPopup* MakeObjectPopup() {
    auto* popup = MakePopup<BoardObjectInfoPopup>("ObjectPopup");
    popup->titleText = MakeText("Title");
    popup->descriptionText = MakeText("Description");
    popup->helpMarker = engine::GameObject::Create("Help")->AddComponent<HelpContextMarker>();
    return popup;
  }
  BoardObject* MakeObject(std::int32_t kind, const std::string& groupName = "") {
    auto* object = engine::GameObject::Create("Object")->AddComponent<BoardObject>();
    object->kind = kind;
    auto group = std::make_shared<BoardObjectGroup>();
    group->name = groupName;
    groups_.push_back(group);
    object->group = group;
    return object;
  }

 private:
  // Keeps every group alive for the whole case, whatever kind of reference a board object holds to
  // it.
  std::vector<std::shared_ptr<BoardObjectGroup>> groups_;
};

TEST_F(InfoPopupTest, OnlyTheCurrentPopupHidesItselfAndHoverOpensOnlyWhenNoneIsCurrent) {
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  // The hover handlers are given no popup; they reach this one through the HUD, so it has to be
  // assigned before the first hover.
  hud->BoardObjectPopup = MakeObjectPopup();
  BoardObject* first = MakeObject(4);
  BoardObject* second = MakeObject(2);
  first->OnHoverEnter();
  EXPECT_EQ(InfoPopup::Current(), hud->BoardObjectPopup.Get());
  EXPECT_EQ(hud->BoardObjectPopup->target.Get(), first);
  second->OnHoverEnter();  // a second hover while one is open shows nothing new
  EXPECT_EQ(hud->BoardObjectPopup->target.Get(), first);

  auto* text = MakePopup<TextInfoPopupA>("TextA");
  // Switched on by hand and not through Show, which makes it visible without being current.
  text->GetGameObject().SetActive(true);
  text->Hide();  // not current: nothing, even though its object is visible
  EXPECT_TRUE(text->GetGameObject().ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), hud->BoardObjectPopup.Get());

  // Leaving the first object closes the popup and clears the current one, which is what lets the
  // next hover on the second object open it.
  first->OnHoverExit();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  second->OnHoverEnter();
  EXPECT_EQ(hud->BoardObjectPopup->target.Get(), second);
  InfoPopup::HideCurrent();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(hud->BoardObjectPopup->GetGameObject().ActiveSelf());
}

TEST_F(InfoPopupTest, BoardObjectKindsPickTheirHelpPagesAndTheTitleNamesTheGroup) {
  BoardObjectInfoPopup* popup = MakeObjectPopup();
  // Indexed by kind, so kind 3 expects page 26 and kind 4 page 23. A 0 means that the kind sets no
  // page: kinds 0 and 8 must leave the marker as it was.
  const std::int32_t pages[] = {0, 21, 22, 26, 23, 25, 24, 36, 0};
  for (std::int32_t kind = 0; kind <= 8; ++kind) {
    // Reset in each round, because a page left by the previous kind would hide a missing write:
    // without it kind 8 would find the 36 of kind 7.
    popup->helpMarker->Page = 99;
    popup->Show(MakeObject(kind));
    EXPECT_EQ(popup->helpMarker->Page, pages[kind] == 0 ? 99 : pages[kind]) << kind;
    EXPECT_TRUE(InfoPopup::IsCurrent(popup));
    popup->Hide();
  }
  // The group name is a text key, so "title" comes out as the English "Title". A group with an
  // empty name falls back to its id, here 7.
  BoardObject* named = MakeObject(1, "title");
  named->group->id = 7;
  popup->Show(named);
  // A position of 0 means that the text starts with this prefix; what follows it is left open.
  EXPECT_EQ(popup->titleText->GetText().find("<b>Title</b> "), 0u) << popup->titleText->GetText();
  BoardObject* unnamed = MakeObject(1);
  unnamed->group->id = 7;
  popup->Show(unnamed);
  EXPECT_EQ(popup->titleText->GetText().find("<b>7</b> "), 0u) << popup->titleText->GetText();
}

TEST_F(InfoPopupTest, AMissingTargetIsAMissingReferenceAndKeepsTheTexts) {
  BoardObjectInfoPopup* popup = MakeObjectPopup();
  popup->titleText->SetText("before");
  EXPECT_THROW(popup->Show(nullptr), engine::MissingReferenceError);
  // Show makes the popup current before it reads the target, so the exception leaves it current
  // with its old texts.
  EXPECT_TRUE(InfoPopup::IsCurrent(popup));
  EXPECT_EQ(popup->titleText->GetText(), "before");
}

TEST_F(InfoPopupTest, TextPopupsClearTheCurrentPopupEvenWithTheirObjectGone) {
  auto* a = MakePopup<TextInfoPopupA>("TextA");
  a->titleText = MakeText("Title");
  a->Show();
  EXPECT_TRUE(InfoPopup::IsCurrent(a));
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());
  a->Hide();
  EXPECT_EQ(InfoPopup::Current(), nullptr);

  // The HUD torn down: the popup's object goes first, then its parent hides it.
  engine::GameObject* parent = engine::GameObject::Create("Hud");
  // Created under the parent and not through MakePopup, so that destroying the parent takes the
  // popup's object along.
  auto* b = engine::GameObject::Create("TextB", parent)->AddComponent<TextInfoPopupB>();
  parent->AddComponent<HideOnDestroy>()->popup = b;
  b->Show();
  EXPECT_TRUE(InfoPopup::IsCurrent(b));
  engine::Runtime::Current().Destroy(parent);
  // The destruction and its OnDestroy calls are given a frame to run before the check.
  StepFrames(1);
  // Hide has to clear the static current popup even though there is no object left to switch off.
  EXPECT_EQ(InfoPopup::Current(), nullptr);
}

// An empty component that only gives Show something on the tile to receive. The power itself sits
// on a child object, so the popup has to search below the tile.
class PowerHolder : public engine::Component {};

// A power whose kind is set from outside. Activate does nothing, so whether it counts as used
// depends on the fired flag alone.
class KindPower : public TilePowerBase {
 public:
  int kind = 0;
  int GetKind() const override { return kind; }
  void Activate() override {}
  bool IsFavourable() const override { return true; }
};

TEST_F(InfoPopupTest, PowerIconsFollowTheShownKind) {
  auto* assets = engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>();
  // Kinds count from 1 and the array from 0: kind k has its sprite at k - 1, so "power16" lies at
  // index 15.
  for (int k = 1; k <= 16; ++k) assets->PowerIcons[static_cast<std::size_t>(k - 1)] = engine::ui::Sprite::Create("power" + std::to_string(k));
  auto* popup = MakePopup<PowerInfoPopup>("PowerPopup");
  popup->icon = engine::GameObject::Create("Icon")->AddComponent<engine::ui::Image>();
  struct Case {
    int kind;
    bool used;
    const char* icon;  // null: no sprite
  };
  // An unused kind 2 shows the sprite of kind 14 and reveals its own once fired, while kind 16
  // shows its own even unused. Kinds 0 and 17 lie outside 1 to 16 and give no sprite; as 17
  // follows a row with an icon, it also proves that the old sprite is cleared.
  const Case cases[] = {{0, false, nullptr}, {2, false, "power14"}, {2, true, "power2"},
                        {14, true, "power14"}, {17, false, nullptr}, {16, false, "power16"}};
  for (const Case& c : cases) {
    engine::GameObject* tile = engine::GameObject::Create("PowerTile");
    auto* power = engine::GameObject::Create("Power", tile)->AddComponent<KindPower>();
    power->kind = c.kind;
    power->fired = c.used;
    popup->Show(tile->AddComponent<PowerHolder>());
    engine::ui::Sprite* sprite = popup->icon->GetSprite();
    if (c.icon == nullptr) {
      EXPECT_EQ(sprite, nullptr) << c.kind;
    } else {
      // Stops the case here, since the name below is read through this pointer.
      ASSERT_NE(sprite, nullptr) << c.kind;
      EXPECT_EQ(sprite->Name(), c.icon);
    }
    popup->Hide();
  }
}

TEST_F(InfoPopupTest, ALevelZeroBuildingShowsABonusOfTwenty) {
  auto* popup = MakePopup<BuildingInfoPopup>("BuildingPopup");
  popup->multiplierText = MakeText("Multiplier");
  popup->bonusText = MakeText("Bonus");
  engine::GameObject* object = engine::GameObject::Create("Building");
  auto* building = object->AddComponent<BoostBuilding>();
  object->AddComponent<TileFeature>()->hitPointFactor = 2.9f;
  // Called by hand before Show, so that the percentage is worked out by the time the popup
  // displays it.
  building->UpdateBonusPercent();
  popup->Show(building);
  EXPECT_EQ(popup->bonusText->GetText(), "Bonus 20%");
  // The factor 2.9 is cut to its whole part, not rounded to 3.
  EXPECT_EQ(popup->multiplierText->GetText(), "x2");
}

class InfoPopupCreatureTest : public InfoPopupTest {
 protected:
  CreatureDetailPopup* MakeCreaturePopup() {
    auto* popup = MakePopup<CreatureDetailPopup>("CreaturePopup");
    popup->titleText = MakeText("Title");
    popup->hitPointText = MakeText("HitPoints");
    popup->speedText = MakeText("Speed");
    // Every slot needs a text, because the popup switches slots on and off one by one: with a
    // single effect, slot 0 is on and slot 1 off.
    for (auto& icon : popup->effectIcons) icon = MakeText("Effect");
    return popup;
  }
};

TEST_F(InfoPopupCreatureTest, FiguresFollowTheCreatureWhileShownAndNotAfterHide) {
  CreatureDetailPopup* popup = MakeCreaturePopup();
  auto* creature = engine::GameObject::Create("Creature")->AddComponent<Creature>();
  creature->maxHitPoints = 100.0;
  // Hit points are cut to whole numbers, so 99.9 shows as 99 and a slightly hurt creature does not
  // look unhurt.
  creature->hitPoints = 99.9;
  // Speed is rounded to one decimal and a zero decimal is dropped, so 0.04 shows as "0".
  creature->speed = 0.04f;
  creature->AddEffect(std::make_unique<ArmourEffect>(0.5));
  popup->Show(*creature);
  EXPECT_EQ(popup->hitPointText->GetText(), "99 / 100");
  EXPECT_EQ(popup->speedText->GetText(), "0");
  EXPECT_EQ(popup->titleText->GetText(), "popup.creature.title");
  EXPECT_TRUE(popup->effectIcons[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->effectIcons[1]->GetGameObject().ActiveSelf());

  creature->hitPoints = 42.5;
  creature->speed = 1.25f;
  // The popup rewrites its figures when this event is raised. The speed 1.25 is exact in binary
  // and becomes 1.3, so a half rounds up and not to the even digit.
  creature->changed.Raise();
  EXPECT_EQ(popup->hitPointText->GetText(), "42 / 100");
  EXPECT_EQ(popup->speedText->GetText(), "1.3");
  SwitchLanguage("de");
  // The next update uses the culture of the new language, which turns the decimal point into a
  // comma.
  creature->changed.Raise();
  EXPECT_EQ(popup->speedText->GetText(), "1,3");

  popup->Hide();
  creature->hitPoints = 10.0;
  // Hide has removed the listener, so the text keeps 42 and does not move to 10.
  creature->changed.Raise();
  EXPECT_EQ(popup->hitPointText->GetText(), "42 / 100");
}

TEST_F(InfoPopupCreatureTest, ACreatureDestroyedWhileShownClosesCleanly) {
  CreatureDetailPopup* popup = MakeCreaturePopup();
  auto* creature = engine::GameObject::Create("Hunted")->AddComponent<HuntedCreature>();
  creature->maxHitPoints = 5.0;
  creature->hitPoints = 5.0;
  popup->Show(*creature);
  EXPECT_EQ(popup->titleText->GetText(), "popup.creature.hunted_title");
  engine::Runtime::Current().Destroy(&creature->GetGameObject());
  StepFrames(1);
  // The creature the popup was listening to no longer exists at this point, so Hide has to finish
  // without it and still clear the current popup.
  popup->Hide();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gamecore
