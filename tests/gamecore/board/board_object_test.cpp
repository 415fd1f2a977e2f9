// Board objects: placement decisions of every class, variants, the message, hover, and the
// reactions of A, ItemCheck, D and E objects.
#include "gamecore/board/board_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gamecore/board/board_object_a.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/board_object_c.h"
#include "gamecore/board/board_object_d.h"
#include "gamecore/board/board_object_e.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/board_object_item_check.h"
#include "gamecore/board/board_object_x1.h"
#include "gamecore/board/board_object_x2.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/creature_speed_factor.h"
#include "gamecore/combat/time_stamp.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "content/board/map_manager_prefabs.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/presentation/sfx_pool.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeKinds;
using gamecore::testing::EdgeOf;
using gamecore::testing::MakeEdgedTile;
using BoardObjectTest = gamecore::testing::GameTest;

// A board object of class T standing on cell (registered there, five units below the tiles).
template <class T>
T* MakeObjectAt(HexCell cell, int kind, const std::string& name = "Object") {
  engine::GameObject* object = engine::GameObject::Create(name);
  engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
  // Only the height is replaced; x and z still come from the cell.
  position.y = MapManager::kMemberHeight;
  object->GetTransform().SetPosition(position);
  T* board = object->AddComponent<T>();
  board->kind = kind;
  // Registration comes last, so a lookup by cell finds an object that already has its position and
  // kind.
  HexGridRegistry::SetObjectAt(cell, board);
  return board;
}

// Six side markers under the object, all active at first.
SideMarkers MakeSides(BoardObject* owner, const char* label) {
  // The array index is the side number, which the neighbour test reads through HexDirection
  // values.
  SideMarkers sides;
  for (int i = 0; i < 6; ++i) {
    sides[static_cast<std::size_t>(i)] =
        engine::GameObject::Create(std::string(label) + std::to_string(i), &owner->GetGameObject());
  }
  return sides;
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object.Get()->ActiveSelf(); }


TEST_F(BoardObjectTest, PlacementDecisionsOfEveryClass) {
  // Every kind from 2 to 6 is present here, so the missing kind 1 is what sets this tile apart.
  // The second tile has exactly one kind-1 edge, at index 1.
  HexTile* noConnector = MakeEdgedTile({5, 5}, {2, 2, 4, 5, 6, 3});
  HexTile* oneConnector = MakeEdgedTile({7, 5}, {2, 1, 2, 2, 2, 2});
  struct Case {
    const char* name;
    BoardObject* object;
    // The first three flags are the expected BlocksPlacement answers for the tile without a
    // connector, the tile with one and a null tile, in that order; the last is ClosesOpenSide.
    bool blocksWithout, blocksWith, blocksNone, closes;
  };
  // Each object gets a cell of its own, so no registration replaces another. A and B block only a
  // real tile that lacks a connector, while X1 and X2 block in all three cases and differ only in
  // closing the side.
  const std::vector<Case> cases = {
      {"plain", MakeObjectAt<BoardObject>({0, 0}, 0), false, false, false, false},
      {"A", MakeObjectAt<BoardObjectA>({1, 0}, 3), true, false, false, false},
      {"B", MakeObjectAt<BoardObjectB>({2, 0}, 3), true, false, false, false},
      {"C", MakeObjectAt<BoardObjectC>({3, 0}, 4), false, false, false, false},
      {"X1", MakeObjectAt<BoardObjectX1>({4, 0}, 5), true, true, true, true},
      {"X2", MakeObjectAt<BoardObjectX2>({5, 0}, 6), true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.object->BlocksPlacement(noConnector), c.blocksWithout);
    EXPECT_EQ(c.object->BlocksPlacement(oneConnector), c.blocksWith);
    EXPECT_EQ(c.object->BlocksPlacement(nullptr), c.blocksNone);  // the fit index asks without a tile
    EXPECT_EQ(c.object->ClosesOpenSide(), c.closes);
  }
}

TEST_F(BoardObjectTest, ASavedVariantIsKeptAndAMissingOneIsDrawn) {
  BoardObject* saved = MakeObjectAt<BoardObject>({0, 0}, 1);
  BoardObject* fresh = MakeObjectAt<BoardObject>({1, 0}, 1);
  for (BoardObject* object : {saved, fresh}) {
    for (int i = 0; i < 4; ++i) object->variants.emplace_back(engine::GameObject::Create("v", &object->GetGameObject()));
  }
  // The saved index has to be set before the first frame, since that frame applies the choice. The
  // other object keeps its default and so gets a drawn one.
  saved->variant = 2;
  StepFrames(1);
  EXPECT_EQ(saved->variant, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(saved->variants[static_cast<std::size_t>(i)]), i == 2);
  // Any index from 0 to 3 is valid for a drawn variant. The loop below then requires that exactly
  // this child is active, whichever it was.
  ASSERT_GE(fresh->variant, 0);
  ASSERT_LT(fresh->variant, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(fresh->variants[static_cast<std::size_t>(i)]), i == fresh->variant);
}

TEST_F(BoardObjectTest, EveryPlacementShowsTheObjectsMessageFirst) {
  HexTile* tile = MakeEdgedTile({0, 0}, {1, 2, 2, 2, 2, 2});
  MessageDialog* dialog = content::BuildMessageDialog();
  StepFrames(1);  // past the frame the dialog's stamp starts at
  BoardObject* silent = MakeObjectAt<BoardObject>({1, 0}, 0);
  // This object has no BoardObjectMessage, so its placement must leave the dialog closed.
  silent->OnTilePlaced(tile);
  EXPECT_FALSE(dialog->IsOpen());
  // The runner is in place before B is told of the tile, because that placement starts routines
  // which the last frames of the test play out.
  engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  BoardObjectB* b = MakeObjectAt<BoardObjectB>({0, 0}, 3);
  b->GetGameObject().AddComponent<BoardObjectMessage>()->messageKey = "message.b";
  b->OnTilePlaced(tile);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->titleText->GetText(), "");
  EXPECT_EQ(dialog->messageText->GetText(), "message.b");  // a key the table lacks shows itself
  dialog->OnFirstButton();
  StepFrames(3);
  EXPECT_FALSE(dialog->IsOpen());
  StepFrames(70, 1.0 / 60.0);  // let the conversion's routines end
}

TEST_F(BoardObjectTest, HoverShowsThePopupExceptForPlainObjects) {
  GameHud* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  hud->BoardObjectPopup = engine::GameObject::Create("Popup")->AddComponent<BoardObjectInfoPopup>();
  const auto makeHovered = [](HexCell cell, int kind) {
    engine::GameObject* object = engine::GameObject::Create("Hovered");
    // The hover target is made before the board object is added, so it is already there for the
    // object to find. No frame runs before the tests raise its events.
    HoverTarget* hover = engine::GameObject::Create("Hover", object)->AddComponent<HoverTarget>();
    BoardObject* board = object->AddComponent<BoardObject>();
    board->kind = kind;
    HexGridRegistry::SetObjectAt(cell, board);
    return std::pair{board, hover};
  };
  auto [plain, plainHover] = makeHovered({0, 0}, 0);
  plainHover->HoverEntered.Raise();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  auto [ruin, ruinHover] = makeHovered({1, 0}, 4);
  ruinHover->HoverEntered.Raise();
  EXPECT_EQ(InfoPopup::Current(), hud->BoardObjectPopup.Get());
  // The popup must point at the hovered object itself, not merely be open; leaving then both
  // clears the current popup and deactivates its object.
  EXPECT_EQ(hud->BoardObjectPopup->target.Get(), ruin);
  ruinHover->HoverExited.Raise();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(hud->BoardObjectPopup->GetGameObject().ActiveSelf());
}

TEST_F(BoardObjectTest, KindThreeNeighboursJoinBothWaysAndReopenOnRemoval) {
  BoardObjectA* west = MakeObjectAt<BoardObjectA>({0, 0}, 3, "West");
  BoardObjectA* east = MakeObjectAt<BoardObjectA>({1, 0}, 3, "East");
  // The markers are assigned before the first frame, which is when each side is switched to open
  // or joined. East lies at (1, 0), so West joins only on its E side and East only on its W side.
  for (BoardObjectA* a : {west, east}) {
    a->openSides = MakeSides(a, "open");
    a->joinedSides = MakeSides(a, "joined");
  }
  StepFrames(1);
  const int toEast = static_cast<int>(HexDirection::E), toWest = static_cast<int>(HexDirection::W);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Active(west->joinedSides[i]), i == toEast) << i;
    EXPECT_EQ(Active(west->openSides[i]), i != toEast) << i;
    EXPECT_EQ(Active(east->joinedSides[i]), i == toWest) << i;
  }
  // The step after Destroy lets the removal finish and West react; its E side then goes back from
  // joined to open.
  engine::Runtime::Current().Destroy(&east->GetGameObject());
  StepFrames(1);
  EXPECT_TRUE(Active(west->openSides[toEast]));
  EXPECT_FALSE(Active(west->joinedSides[toEast]));
}

TEST_F(BoardObjectTest, ARemovesATileWithoutConnectorTwoRealSecondsLater) {
  engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  BoardObjectA* a = MakeObjectAt<BoardObjectA>({0, 0}, 1);
  // One kind-1 edge, at index 0, is enough to keep this tile. The next one has none and is the one
  // to be removed.
  HexTile* kept = MakeEdgedTile({0, 0}, {1, 2, 2, 2, 2, 2});
  a->OnTilePlaced(kept);
  HexTile* doomed = MakeEdgedTile({2, 0}, {2, 2, 2, 2, 2, 2});
  a->OnTilePlaced(doomed);
  // The refs can still be asked whether their tile is alive after it is destroyed, when the raw
  // pointer could no longer be used.
  const engine::Ref<HexTile> keptRef(kept), doomedRef(doomed);
  StepFrames(100, 1.0 / 60.0);  // 1.67 s
  EXPECT_TRUE(doomedRef.IsAlive());
  // These frames bring the total to 130 / 60 = 2.17 s, just past the two-second delay, while the
  // 100 before stopped short of it.
  StepFrames(30, 1.0 / 60.0);
  EXPECT_FALSE(doomedRef.IsAlive());
  EXPECT_TRUE(keptRef.IsAlive());
}

TEST_F(BoardObjectTest, SpreadingAsksTheMapForAFreeCell) {
  engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  LevelStore* levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
  // The current level's record has to exist because the move count is read from it further down.
  levels->records[0] = LevelRecord();
  MapManager* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  map->markerPrefab = engine::PrefabRegistry::Find(content::kCellMarkerPrefab);  // new members get covered
  const auto prefabA = engine::PrefabRegistry::Register("Test/A", [] {
    engine::GameObject* root = engine::GameObject::Create("A");
    root->AddComponent<BoardObjectA>()->kind = 1;
    return root;
  });
  const auto prefabC = engine::PrefabRegistry::Register("Test/C", [] {
    engine::GameObject* root = engine::GameObject::Create("C");
    root->AddComponent<BoardObjectC>()->kind = 4;
    return root;
  });
  // The first member already stands on the board, and the prefab supplies the members added by
  // spreading. A successful spread therefore shows up as a longer members list.
  const auto groupWith = [](engine::PrefabRef prefab, BoardObject* first) {
    auto group = std::make_shared<BoardObjectGroup>();
    group->prefab = prefab;
    group->AddMember(first);
    BoardObjectGroup::Register(group);
    return group;
  };
  BoardObjectA* a = MakeObjectAt<BoardObjectA>({0, 0}, 1);
  auto groupA = groupWith(prefabA, a);
  HexCell cell{9, 9};
  // The map covers only the object's own cell: no free cell around it.
  map->minX = map->maxX = map->minY = map->maxY = 0;
  // The cell starts as (9, 9) so that a write can be seen: a failed attempt still sets it to the
  // object's own cell, (0, 0), and adds no member.
  EXPECT_FALSE(a->TrySpread(cell));
  EXPECT_EQ(cell, HexCell(0, 0));
  EXPECT_EQ(groupA->members.size(), 1u);

  // A wider map with one kind-0 tile next to the object: A spreads onto it and counts a move.
  map->minX = map->minY = -3;
  map->maxX = map->maxY = 3;
  HexTile* plainTile = MakeEdgedTile({1, 0}, {2, 2, 2, 2, 2, 2});
  EXPECT_TRUE(a->TrySpread(cell));
  EXPECT_EQ(groupA->members.size(), 2u);
  EXPECT_TRUE(HexGridRegistry::ObjectAt(cell).IsAlive());
  // The expected count follows the cell that was reported: 1 if the spread landed on the tile at
  // (1, 0), and 0 if it took another free cell.
  EXPECT_EQ(levels->GetCurrent()->objectMoves, cell == plainTile->Cell() ? 1 : 0);

  // The cell (-2, -2) lies inside the map, which now runs from -3 to 3, so there is room around it
  // for a new member.
  BoardObjectC* c = MakeObjectAt<BoardObjectC>({-2, -2}, 4);
  auto groupC = groupWith(prefabC, c);
  EXPECT_FALSE(c->TrySpread(cell));  // it placed a member but reports no cell
  EXPECT_EQ(groupC->members.size(), 2u);
  StepFrames(200, 1.0 / 60.0);
}

TEST_F(BoardObjectTest, ItemCheckLightsForKindFourSidesAndWeighsEverySide) {
  AssetReferenceHub* hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
  // The hub's clip reference is what the fake pool records when it is played, so the list checked
  // below identifies this very sound.
  hub->itemCheck = "item";
  auto* pool = engine::GameObject::Create("Sfx")->AddComponent<testing::FakeSfxPool>();
  BoardObjectItemCheck* check = MakeObjectAt<BoardObjectItemCheck>({0, 0}, 8);
  check->litChild = engine::GameObject::Create("Lit", &check->GetGameObject());
  // The child starts off, so finding it active later can only come from a placement.
  check->litChild->SetActive(false);
  HexTile* plain = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 1});
  check->OnTilePlaced(plain);
  EXPECT_FALSE(check->litChild->ActiveSelf());
  EXPECT_TRUE(pool->playedAt.empty());
  // This tile stands three cells away from the object and has a single kind-4 side, at index 0.
  // That one side is enough to light the child and play the clip once.
  HexTile* networked = MakeEdgedTile({3, 0}, {4, 2, 2, 2, 2, 1});
  check->OnTilePlaced(networked);
  EXPECT_TRUE(check->litChild->ActiveSelf());
  EXPECT_EQ(pool->playedAt, (std::vector<AudioClipRef>{"item"}));
  // The weight goes to all six sides, including those of kinds 2 and 1, not just to the kind-4
  // side that set it off.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(EdgeOf(networked, i)->weight, 2) << i;
}

TEST_F(BoardObjectTest, DSlowsTheTilesAttackerAndStampsGameTimes) {
  BoardObjectD* d = MakeObjectAt<BoardObjectD>({0, 0}, 9);
  d->onChild = engine::GameObject::Create("On", &d->GetGameObject());
  d->offChild = engine::GameObject::Create("Off", &d->GetGameObject());
  d->onChild->SetActive(false);
  HexTile* tile = MakeEdgedTile({0, 0}, {1, 2, 2, 2, 2, 2});
  // The host sits on a child of the tile, and the attacker is reached from there through the
  // mount, so the whole chain has to be linked before the placement.
  auto* host = engine::GameObject::Create("Host", &tile->GetGameObject())->AddComponent<UpgradeHost>();
  host->mount = host->GetGameObject().AddComponent<AttackerMount>();
  host->mount->attacker = host->GetGameObject().AddComponent<Attacker>();
  host->mount->attacker->interval = 0.8f;
  d->OnTilePlaced(tile);
  EXPECT_TRUE(d->onChild->ActiveSelf());
  EXPECT_FALSE(d->offChild->ActiveSelf());
  // The interval doubles from 0.8 to 1.6 and the rate is kept as its reciprocal, 1 / 1.6 = 0.625.
  // Both have to change together.
  EXPECT_FLOAT_EQ(host->mount->attacker->interval, 1.6f);
  EXPECT_FLOAT_EQ(host->mount->attacker->rate, 1.0f / 1.6f);

  const float stamped = BoardObjectD::StampGameTime(*d);
  const TimeStamp* stamp = d->GetGameObject().GetComponent<TimeStamp>();
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->time, stamped);
  // Stamping again must reuse the TimeStamp component rather than add a second one.
  BoardObjectD::StampGameTime(*d);
  EXPECT_EQ(d->GetGameObject().GetComponents<TimeStamp>().size(), 1u);
}

TEST_F(BoardObjectTest, DGivesTheCreaturesTouchingItASpeedFactorRefreshedOnEveryTouch) {
  BoardObjectD* d = MakeObjectAt<BoardObjectD>({0, 0}, 9);
  auto* trigger = d->GetGameObject().AddComponent<engine::Collider>();
  trigger->isTrigger = true;
  trigger->size = {10.0f, 10.0f, 10.0f};
  auto touching = [&](const char* name, float x) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Positions are offsets from the object, which stands below the tiles, so a creature at offset
    // 0 overlaps the trigger. At 50 with radius 1 it starts 49 units away, far outside a trigger
    // 10 units wide.
    object->GetTransform().SetPosition(d->GetTransform().Position() + engine::Vector3(x, 0.0f, 0.0f));
    object->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    return object->AddComponent<Creature>();
  };
  Creature* creature = touching("Creature", 0.0f);
  Creature* away = touching("Away", 50.0f);
  engine::GameObject::Create("Stranger")->AddComponent<engine::SphereCollider>();  // no creature
  engine::Physics::Step();
  auto* factor = creature->GetGameObject().GetComponent<CreatureSpeedFactor>();
  ASSERT_NE(factor, nullptr);
  EXPECT_EQ(factor->refreshTime, GameClock::GetGameTime());
  EXPECT_EQ(away->GetGameObject().GetComponent<CreatureSpeedFactor>(), nullptr);
  // Still touching: the same component, its time written again.
  factor->refreshTime = -5.0f;
  // The stale value -5 proves that a lasting contact writes the time again; had only the first
  // contact written it, -5 would still be there.
  engine::Physics::Step();
  EXPECT_EQ(creature->GetGameObject().GetComponents<CreatureSpeedFactor>().size(), 1u);
  EXPECT_EQ(factor->refreshTime, GameClock::GetGameTime());
}

TEST_F(BoardObjectTest, EUnlocksItsAchievementOnlyForANeighbouringTile) {
  engine::GameObject::Create("Sfx")->AddComponent<SfxPool>();
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  BoardObjectE* e = MakeObjectAt<BoardObjectE>({0, 0}, 10);
  // Both tiles have the same edges, so distance alone decides: (2, 0) is two cells from the object
  // and unlocks nothing, while (1, 0) is next to it and does.
  e->OnTilePlaced(MakeEdgedTile({2, 0}, {1, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(achievements->IsUnlocked(BoardObjectE::kNeighbourAchievement));
  e->OnTilePlaced(MakeEdgedTile({1, 0}, {1, 2, 2, 2, 2, 2}));
  EXPECT_TRUE(achievements->IsUnlocked(BoardObjectE::kNeighbourAchievement));
  StepFrames(400, 1.0 / 60.0);  // the unlock pop-up runs its course
}

}  // namespace
}  // namespace gamecore
