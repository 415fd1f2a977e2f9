// TilePowerBase and the sixteen kinds on a small board: firing, shown kinds, sounds, notices,
// effects, kind 14's draw, the editor, and the restore hooks.
#include "gamecore/combat/tile_power_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/hud/dialog_ui.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/combat/tile_power_kinds.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/notice_feed.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/combat/combat_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

// Puts powers on inactive tiles of a small board, raises the placed-tile event and reads what
// follows. On that event a power facing an active tile fires once: it plays a sound, adds a
// notice, swaps its ready object for the fired one and applies its effect. Kind 14 fires too, but
// then gives way to a power of a drawn kind on the same object, which takes until the frame's end.
// Power builds the tile under test, Place lays an active one and raises the event, and Notices
// reads the texts back.
constexpr testing::EdgeKinds kPlain{2, 2, 2, 2, 2, 2};

class TilePowerTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    sfx = engine::GameObject::Create("Sfx")->AddComponent<testing::FakeSfxPool>();
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    hub->powerBoardChanged = "favourable";
    hub->unlock1 = "unfavourable";
    noticeHolder = engine::GameObject::Create("Notices");
    content::BuildNoticeFeed()->noticeParent = noticeHolder;
  }

  // A power of the kind on an inactive tile at the cell, with one ready and one fired object.
  TilePowerBase* Power(int kind, HexCell cell = {0, 0}) {
    HexTile* tile = testing::MakeEdgedTile(cell, kPlain, false, 0.0f, "PowerTile");
    engine::GameObject& object = tile->GetGameObject();
    auto* visuals = object.AddComponent<TilePowerVisuals>();
    visuals->readyObjects.emplace_back(engine::GameObject::Create("Ready", &object));
    visuals->firedObjects.emplace_back(engine::GameObject::Create("Fired", &object));
    // Added last, so the visuals are already on the object whenever the power looks for them.
    return TilePowerKind14::AddPowerComponent(object, kind);
  }

  // An active tile laid at the cell and the placed-tile event for it.
  HexTile* Place(HexCell cell, int kind = 2) {
    HexTile* tile = testing::MakeEdgedTile(cell, kPlain, true, 0.0f, "Placed");
    tile->kind = kind;
    GameplayEventHub::TilePlaced().Raise(tile);
    return tile;
  }

  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const NoticeEntry* entry : noticeHolder->GetComponentsInChildren<NoticeEntry>(true)) {
      texts.push_back(entry->text->GetText());
    }
    return texts;
  }

  testing::FakeSfxPool* sfx = nullptr;
  engine::GameObject* noticeHolder = nullptr;
};

TEST_F(TilePowerTest, EachKindFiresOnceWithItsSoundNoticeShownKindAndEffect) {
  struct Case {
    int kind;
    bool favourable;
    int shownBefore;
    std::vector<std::int32_t> numbers;
    std::function<void()> check;  // the effect, where it shows on this board
  };
  int rounds = 0;
  // Kind 14 is left out, since it is replaced when it fires and can't be checked for staying
  // fired; its draw has tests of its own below. Kinds 2, 4 and 6 show 14 until they fire.
  const std::vector<Case> cases = {
      {1, true, 1, {}, nullptr},
      {2, true, 14, {2}, [this] {
         EXPECT_EQ(Record().lives, 22);
         EXPECT_EQ(session->livesMaximum, 22);
       }},
      {3, false, 3, {}, [this, &rounds] {
         // The event goes out once while the record's round count stays at 0: kind 3 sets off what
         // listens for a round without counting one.
         EXPECT_EQ(rounds, 1);
         EXPECT_EQ(Record().rounds, 0);
       }},
      {4, false, 14, {5, 10}, nullptr},
      {5, true, 5, {5, 20}, nullptr},
      {6, true, 14, {7}, nullptr},
      {7, true, 7, {5, 10}, nullptr},
      {8, true, 8, {3}, nullptr},
      {9, true, 9, {2}, nullptr},  // no plain object near: nothing placed, still fired
      {10, true, 10, {10}, nullptr},
      {11, false, 11, {10}, [this] { EXPECT_FLOAT_EQ(Record().factor, 1.1f); }},
      {12, false, 12, {3}, nullptr},
      {13, false, 13, {2}, nullptr},
      {15, true, 15, {5, 10}, nullptr},
      {16, true, 16, {}, [this] { EXPECT_EQ(Record().redraws, 1); }},
  };
  const auto counter = engine::Delegate<void()>::Lambda([&rounds] { ++rounds; });
  SessionController::RoundAdvanced().Add(counter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh record, deck-free board and sound list for each kind.
    Record() = LevelRecord{};
    Record().lives = 20;
    session->livesMaximum = 20;
    rounds = 0;
    sfx->played.clear();
    const std::size_t noticesBefore = Notices().size();
    // Powers stand 10 cells apart, so a placement for one kind doesn't touch another's tile. The
    // tile at +5 raises the event but faces nothing; the one at +1 shares an edge with the power.
    TilePowerBase* power = Power(c.kind, {10 * c.kind, 0});
    EXPECT_EQ(power->GetShownKind(), c.shownBefore);
    EXPECT_EQ(power->TextNumbers(), c.numbers);
    Place({10 * c.kind + 5, 0});  // far away: nothing faces the power yet
    EXPECT_FALSE(power->HasFired());
    Place({10 * c.kind + 1, 0});
    EXPECT_TRUE(power->HasFired());
    EXPECT_EQ(power->GetShownKind(), c.kind);
    EXPECT_EQ(power->GetSaveState(), (TilePowerState{true, c.kind}));
    EXPECT_EQ(sfx->played, std::vector<AudioClipRef>{c.favourable ? "favourable" : "unfavourable"});
    ASSERT_EQ(Notices().size(), noticesBefore + 1);
    EXPECT_EQ(Notices().back(), power->GetDescription());
    for (std::int32_t n : c.numbers) EXPECT_NE(Notices().back().find(std::to_string(n)), std::string::npos) << n;
    EXPECT_FALSE(power->visuals->readyObjects[0]->ActiveSelf());
    EXPECT_TRUE(power->visuals->firedObjects[0]->ActiveSelf());
    if (c.check) c.check();
    // Fired for good: a later placement next to it does nothing more.
    Place({10 * c.kind, 1});
    EXPECT_EQ(sfx->played.size(), 1u);
  }
  // The event outlives this test and the lambda holds a reference to the local `rounds`; left in
  // place, a later raise would write to a dead variable.
  SessionController::RoundAdvanced().Remove(counter);
}

TEST_F(TilePowerTest, HiddenKindsShowTheMysteryTextsWithTheirOwnNumbersExceptInTheEditor) {
  TilePowerBase* power = Power(4);
  EXPECT_EQ(power->GetName(), "Unknown relic");
  EXPECT_EQ(power->GetDescription(), "Something waits here.");
  EXPECT_EQ(power->TextNumbers(), (std::vector<std::int32_t>{5, 10}));
  session->editing = true;
  EXPECT_EQ(power->GetShownKind(), 4);
  EXPECT_EQ(power->GetName(), "Dark altar");
  EXPECT_EQ(power->GetDescription(), "Creature sources within 5 cells grow 10 % stronger.");
  // The editor fires nothing.
  Place({1, 0});
  EXPECT_FALSE(power->HasFired());
  EXPECT_TRUE(sfx->played.empty());
}

TEST_F(TilePowerTest, APowerAlreadyFacingAnActiveTileFiresAtTheNextPlacementAnywhere) {
  // Made without the placed-tile event, so an active neighbour alone doesn't fire the power. The
  // event from the far cell {20, 20} makes it check its own edges, whichever tile was placed.
  testing::MakeEdgedTile({1, 0}, kPlain, true);
  TilePowerBase* power = Power(16);
  EXPECT_FALSE(power->HasFired());
  Place({20, 20});
  EXPECT_TRUE(power->HasFired());
}

TEST_F(TilePowerTest, AllowedKindsAndTheMysteryDraw) {
  // -1, 0 and 17 pass although no power can be made for 0 or 17: IsKindAllowed rules kinds out by
  // play mode and doesn't check the range. AddPowerComponent does, and returns null for both.
  for (int kind : {-1, 0, 1, 5, 6, 13, 14, 16, 17}) EXPECT_TRUE(TilePowerBase::IsKindAllowed(kind)) << kind;
  Record().layout.playMode = 1;
  for (int kind : {2, 3, 4, 7, 8, 9, 10, 11, 12, 15}) EXPECT_FALSE(TilePowerBase::IsKindAllowed(kind)) << kind;
  for (int kind : {-1, 0, 1, 5, 6, 13, 14, 16, 17}) EXPECT_TRUE(TilePowerBase::IsKindAllowed(kind)) << kind;
  // In the editor the edited layout's mode counts.
  session->editing = true;
  session->editedLayout.playMode = 0;
  EXPECT_TRUE(TilePowerBase::IsKindAllowed(2));
  session->editing = false;

  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    Record().layout.playMode = mode;
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
      // Reseeding makes each draw repeatable, and both modes get the same 60 seeds. The product is
      // taken unsigned because it overflows 32 bits, which is defined to wrap there; an odd
      // multiplier keeps the seeds distinct.
      XorShiftRandom::Seed(static_cast<std::int32_t>(0x9E3779B9u * static_cast<std::uint32_t>(i + 1)));
      TilePowerBase* mystery = Power(14, {3 * i, 10 + mode * 10});
      engine::GameObject& object = mystery->GetGameObject();
      Place({3 * i + 1, 10 + mode * 10});
      // Only the last sound is checked: the power drawn in the round before already faces its
      // tile, so it fires on this same placement and plays a sound too.
      EXPECT_EQ(sfx->played.back(), "unfavourable");
      StepFrames(1);  // the mystery power is gone at the frame's end
      const auto powers = object.GetComponents<TilePowerBase>();
      // The object outlives the mystery power, so exactly one power, the drawn one, must remain.
      // It starts unfired, with the ready object shown again.
      ASSERT_EQ(powers.size(), 1u);
      EXPECT_FALSE(powers[0]->HasFired());
      EXPECT_TRUE(powers[0]->visuals->readyObjects[0]->ActiveSelf());
      drawn.insert(powers[0]->GetKind());
    }
    if (mode == 1) {
      for (int kind : drawn) EXPECT_TRUE(kind == 1 || kind == 5 || kind == 6 || kind == 13 || kind == 16) << kind;
    } else {
      // Neither 12 nor 14 may come up in 60 draws; leaving out 14 means a mystery can't turn into
      // another mystery.
      EXPECT_EQ(drawn.count(12) + drawn.count(14), 0u);
      EXPECT_GT(drawn.size(), 6u);
    }
  }
  EXPECT_EQ(TilePowerKind14::AddPowerComponent(*engine::GameObject::Create("None"), 0), nullptr);
  EXPECT_EQ(TilePowerKind14::AddPowerComponent(*engine::GameObject::Create("None"), 17), nullptr);
}

TEST_F(TilePowerTest, TheDrawnPowerFiresAtTheNextPlacement) {
  XorShiftRandom::Seed(7);
  TilePowerBase* mystery = Power(14);
  engine::GameObject& object = mystery->GetGameObject();
  Place({1, 0});
  StepFrames(1);
  // Looked up after the frame, when the mystery power is gone; before that, both could be on the
  // object and the wrong one might be returned.
  TilePowerBase* drawn = object.GetComponent<TilePowerBase>();
  ASSERT_NE(drawn, nullptr);
  Place({20, 20});
  EXPECT_TRUE(drawn->HasFired());
}

TEST_F(TilePowerTest, AreaKindsReachTheTilesWithinTheirRadius) {
  // Kind 11 has no area; kinds 4 and 8 work on the tiles within 5 and 3 steps.
  auto* near = testing::MakeEdgedTile({2, 0}, kPlain, false);
  auto* nearModifier = near->GetGameObject().AddComponent<HitPointModifier>();
  // Six steps away, one beyond kind 4's reach of 5, so its multiplier must stay at 1, while the
  // tile at two steps gets 10 % more.
  auto* far = testing::MakeEdgedTile({6, 0}, kPlain, false);
  auto* farModifier = far->GetGameObject().AddComponent<HitPointModifier>();
  Power(4);
  Place({-1, 0});
  EXPECT_FLOAT_EQ(nearModifier->GetMultiplier(), 1.1f);
  EXPECT_FLOAT_EQ(farModifier->GetMultiplier(), 1.0f);
}

TEST_F(TilePowerTest, RestoreHooks) {
  // Kind 16 restores nothing: its redraw is already counted.
  TilePowerBase* redraw = Power(16);
  redraw->MarkUsed();
  redraw->OnRestored();
  EXPECT_EQ(Record().redraws, 0);

  // Kind 7 boosts the hosts of kind-0 tiles in reach once, a frame after the restore, hosts made
  // after the restore included.
  TilePowerBase* drums = Power(7, {10, 10});
  drums->MarkUsed();
  drums->OnRestored();
  HexTile* building = testing::MakeEdgedTile({11, 10}, kPlain, true);
  building->kind = 0;
  AttackerBase* attacker = MakeAttacker();
  // The host has to sit under the tile's object to count as that tile's host. Tile and host are
  // both made after OnRestored, so the boost can't have been given inside that call.
  attacker->GetOwner()->GetGameObject().SetParent(&building->GetGameObject());
  const float rate = attacker->rate;
  StepFrames(1);
  // The first frame gives the boost; three more show that it isn't repeated. A second round would
  // leave the rate at 1.21 times the old one instead of 1.1.
  StepFrames(3);
  EXPECT_FLOAT_EQ(attacker->rate, rate * 1.1f);
  // A fired kind 1 inserts nothing again.
  TilePowerBase* deck = Power(1, {20, 20});
  deck->MarkUsed();
  deck->OnRestored();
  StepFrames(2);
  EXPECT_TRUE(sfx->played.empty());
}

TEST_F(TilePowerTest, APowerRestoredAsFiredKeepsItsFiredVisualsWhenItStarts) {
  // A restore marks the fresh power used before its first frame; its start must not show the
  // ready visuals again.
  TilePowerBase* restored = Power(5);
  restored->MarkUsed();
  // The counterpart that was not marked used: the same frame starts both, and this one must show
  // its ready object.
  TilePowerBase* ready = Power(5, {6, 6});
  StepFrames(1);
  EXPECT_FALSE(restored->visuals->readyObjects[0]->ActiveSelf());
  EXPECT_TRUE(restored->visuals->firedObjects[0]->ActiveSelf());
  EXPECT_TRUE(ready->visuals->readyObjects[0]->ActiveSelf());
  EXPECT_FALSE(ready->visuals->firedObjects[0]->ActiveSelf());
}

TEST_F(TilePowerTest, TheSavedStateSurvivesJson) {
  const TilePowerState state{true, 6};
  const std::string text = engine::JsonUtility::ToJson(state);
  // Equal texts alone would miss a field that is never written, since both texts would lack it;
  // comparing the states in the next check catches that.
  EXPECT_EQ(engine::JsonUtility::ToJson(engine::JsonUtility::FromJson<TilePowerState>(text)), text);
  EXPECT_EQ(engine::JsonUtility::FromJson<TilePowerState>(text), state);
}

}  // namespace
}  // namespace gamecore
