// Unlockables: each kind on a fake host and attacker or on the tile, repeated grants, the held
// gated upgrade, the factory's kind range and the sprite lookups.
#include "gamecore/economy/unlockable.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/unlockable_factory.h"
#include "tests/gamecore/economy/goal_test_support.h"

namespace gamecore {
namespace {


// Holds one tile at (0, 0) for the tests to grant kinds on; the base SetUp runs first because hub
// is written straight after it.
class UnlockableTest : public testing::GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    MakeSounds();
    // The two clip names differ, so the list from Played() shows which sound was asked for and in
    // what order.
    hub->featureSwitchedOff = "featureOff";
    hub->freeUpgradePoint = "freePoint";
    tile = testing::MakeTile({0, 0});
  }
  // The result of Create is used unchecked, and Create gives null for 0 and 14, so pass a kind
  // from 1 to 13.
  void Grant(int kind) { UnlockableFactory::Create(kind)->ApplyToTile(*tile); }
  HexTile* tile = nullptr;
};

TEST_F(UnlockableTest, EachAttackerKindSwitchesItsTraitAndAddsItsGatedUpgrade) {
  struct Row {
    int kind;
    AttackerTrait trait;
    int upgrade;  // 0: none added
  };
  const Row rows[] = {{1, AttackerTrait::Slowing, 53},       {2, AttackerTrait::Corroding, 54},
                      {3, AttackerTrait::Bouncing, 52},      {4, AttackerTrait::PreferCrowds, 55},
                      {5, AttackerTrait::GrowingDamage, 57}, {6, AttackerTrait::PreferFlagged, 0},
                      {7, AttackerTrait::ShieldBreaker, 56}};
  // Each row works on a tile of its own, (1, 5) to (7, 5), so traits and upgrades of one kind
  // can't show up in the next row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    HexTile* own = testing::MakeTile({row.kind, 5});
    const testing::HostParts parts = AttachHost(own);
    UnlockableFactory::Create(row.kind)->ApplyToTile(*own);
    // All seven trait values are asked, not just the expected one, so a kind that sets a second
    // trait as well fails here.
    for (int t = 1; t <= 7; ++t) {
      EXPECT_EQ(parts.attacker->HasTrait(static_cast<AttackerTrait>(t)), t == static_cast<int>(row.trait)) << t;
    }
    const auto ids = UpgradeHost::Capture(*parts.host).ids;
    // Comparing the whole list also catches an extra or doubled upgrade; kind 6 must leave it
    // empty.
    EXPECT_EQ(ids, row.upgrade == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{row.upgrade});
  }
}

TEST_F(UnlockableTest, KindSixScalesTheHostByThreeEachTime) {
  const testing::HostParts parts = AttachHost(tile);
  // Starting at 90 instead of 1 shows that the current scale is multiplied: 90 to 270 to 810.
  // Setting a fixed scale of 3 would give 3.
  parts.host->GetGameObject().GetTransform().SetLocalScale({90.0f, 90.0f, 90.0f});
  Grant(6);
  Grant(6);
  EXPECT_FLOAT_EQ(parts.host->GetGameObject().GetTransform().LocalScale().x, 810.0f);
  EXPECT_FLOAT_EQ(parts.host->GetGameObject().GetTransform().LocalScale().z, 810.0f);
}

TEST_F(UnlockableTest, KindTwelveGivesOneFreePointPerGrantWithSoundAndEvent) {
  const testing::HostParts parts = AttachHost(tile);
  int events = 0;
  // The lambda holds a reference to the counter, so the counter is declared before the
  // subscription and outlives it.
  auto subscription =
      GameplayEventHub::FreeUpgradePoint().Subscribe(engine::Event<>::Listener::Lambda([&events] { ++events; }));
  for (int i = 0; i < 3; ++i) Grant(12);
  EXPECT_EQ(parts.host->FreePoints(), 3);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(parts.host->indicatorRefreshes, 3);
  EXPECT_EQ(sounds->Played(), (std::vector<AudioClipRef>{"freePoint", "freePoint", "freePoint"}));
}

TEST_F(UnlockableTest, AGatedUpgradeTheHostHoldsIsNotAddedTwiceButTheTraitIsSet) {
  const testing::HostParts parts = AttachHost(tile);
  // 53 is the upgrade kind 1 adds, as in the table above, so the host already holds it before the
  // first grant.
  parts.host->AddUpgrade(53);
  Grant(1);
  Grant(1);
  EXPECT_EQ(UpgradeHost::Capture(*parts.host).ids, std::vector<std::int32_t>{53});
  EXPECT_TRUE(parts.attacker->HasTrait(AttackerTrait::Slowing));
}

TEST_F(UnlockableTest, AttackerKindsDoNothingWithoutAHostOrWithoutAnAttacker) {
  // One kind of each sort: a trait, the scaling and the free point. Nothing is asserted; the calls
  // just have to return.
  for (int kind : {1, 6, 12}) Grant(kind);  // no host: nothing to reach
  // From here a host sits below the tile but no attacker does. Even kind 12, whose effect is on
  // the host, gives no point then.
  auto* host = engine::GameObject::Create("Host", &tile->GetGameObject())->AddComponent<testing::FakeHost>();
  Grant(1);
  Grant(12);
  EXPECT_TRUE(UpgradeHost::Capture(*host).ids.empty());
  EXPECT_EQ(host->FreePoints(), 0);
}

TEST_F(UnlockableTest, FeatureKindsEightAndTenAndTheBoostBuilding) {
  auto* feature = tile->GetGameObject().AddComponent<TileFeature>();
  // With this component on the tile, kind 10 leaves the feature on while kind 8 still switches it
  // off.
  tile->GetGameObject().AddComponent<BoostBuilding>();
  int events = 0;
  auto subscription =
      GameplayEventHub::FeatureSwitchedOff().Subscribe(engine::Event<>::Listener::Lambda([&events] { ++events; }));
  Grant(10);
  EXPECT_TRUE(feature->IsSwitchedOn());
  Grant(8);
  EXPECT_FALSE(feature->IsSwitchedOn());
  // Two grants but one event and one sound, both from kind 8.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(sounds->Played(), std::vector<AudioClipRef>{"featureOff"});

  // A tile without the building: here kind 10 does switch the feature off.
  HexTile* plain = testing::MakeTile({3, 0});
  auto* other = plain->GetGameObject().AddComponent<TileFeature>();
  UnlockableFactory::Create(10)->ApplyToTile(*plain);
  EXPECT_FALSE(other->IsSwitchedOn());
  EXPECT_EQ(events, 1);  // kind 10 is silent
}

TEST_F(UnlockableTest, PerkKindsNineAndElevenAndTheBoostBuilding) {
  Grant(9);  // no perk: nothing
  // Handles instead of raw pointers, so the objects can be asked about after they are destroyed.
  const engine::Ref<engine::GameObject> perkObject = engine::GameObject::Create("Perk", &tile->GetGameObject());
  perkObject->AddComponent<PerkBase>();
  const engine::Ref<engine::GameObject> starsObject = engine::GameObject::Create("Stars", &tile->GetGameObject());
  starsObject->AddComponent<PerkTierStars>();
  auto* building = tile->GetGameObject().AddComponent<BoostBuilding>();
  Grant(11);
  // A frame passes before the check, so that a destruction put off to the frame's end would show.
  StepFrames(1);
  EXPECT_TRUE(perkObject.IsAlive());
  // Removed at once, so the next grant already finds a tile without the building.
  engine::Runtime::Current().DestroyImmediate(building);
  Grant(11);
  StepFrames(1);
  EXPECT_FALSE(perkObject.IsAlive());
  EXPECT_FALSE(starsObject.IsAlive());
}

TEST_F(UnlockableTest, TheFactoryMakesKindsOneToThirteenOnly) {
  EXPECT_EQ(UnlockableFactory::Create(0), nullptr);
  EXPECT_EQ(UnlockableFactory::Create(14), nullptr);
  for (int kind = 1; kind <= 13; ++kind) EXPECT_EQ(UnlockableFactory::Create(kind)->Id(), kind);
}

TEST_F(UnlockableTest, TheThreeSpriteLookups) {
  auto* registry = engine::GameObject::Create("Registry")->AddComponent<AssetRegistry>();
  // All 13 slots of all three arrays are filled, so a null from a lookup below is the factory's
  // choice and not an empty slot.
  for (std::size_t k = 0; k < 13; ++k) {
    registry->UnlockableIcons[k] = engine::ui::Sprite::Create("icon" + std::to_string(k));
    registry->UnlockableAltIcons[k] = engine::ui::Sprite::Create("alt" + std::to_string(k));
    registry->UnlockablePanelIcons[k] = engine::ui::Sprite::Create("panel" + std::to_string(k));
  }
  for (int kind = -1; kind <= 14; ++kind) {
    SCOPED_TRACE(kind);
    // Kinds 8 to 11 have sprites in the registry and must still give null; -1, 13 and 14 lie
    // outside the arrays.
    const bool listed = (kind >= 0 && kind <= 7) || kind == 12;
    EXPECT_EQ(UnlockableFactory::IconOf(kind) != nullptr, listed);
    EXPECT_EQ(UnlockableFactory::AltIconOf(kind) != nullptr, listed);
    // The panel lookup also refuses 0, although slot 0 holds a sprite.
    EXPECT_EQ(UnlockableFactory::PanelIconOf(kind) != nullptr, listed && kind != 0);
  }
  // The kind is the array index itself, with no shift by one.
  EXPECT_EQ(UnlockableFactory::IconOf(3)->Name(), "icon3");
}

}  // namespace
}  // namespace gamecore
