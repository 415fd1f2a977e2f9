// Edge networks: floods per channel over siblings and facing edges, committed and in preview,
// member queries, open ends, and the hover highlight with its popups.
#include <gtest/gtest.h>

#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using gamecore::testing::LinkSameKinds;
using gamecore::testing::MakeBoardObject;
using gamecore::testing::MakeEdgedTile;
using Edges = TileEdge::EdgeList;
using EdgeNetworkTest = gamecore::testing::GameTest;

constexpr int W = 0, NW = 1, NE = 2, E = 3, SE = 4, SW = 5;

// A kind-4 network popup that counts its refreshes.
// An objective that only waits in the announcement queue.
class QueuedObjective : public ObjectiveBase {
 public:
  std::string GetTitle() override { return "queued"; }
  std::string GetText() override { return "queued"; }
  int GetHelpPage() override { return 0; }

 protected:
  const char* KeyName() const override { return "queued"; }
};

class FakeEdgeBonusPopup : public EdgeBonusPopup {
 public:
  int refreshCount = 0;
  void Refresh() override { ++refreshCount; }
};

float Highlight(TileEdge* edge) { return edge->highlightRenderers[0]->CurrentAmount(); }

// Three placed tiles around a corner: A (0, 0), B (1, 0) east of it and C (0, 1) north-east of
// A and north-west of B. A's east side (4) faces B's west side (6), A's north-east side (4)
// faces C's south-west side (5), B's north-west side (6) faces C's south-east side (5).
class CornerNetworkTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    a = MakeEdgedTile({0, 0}, {2, 2, 4, 4, 2, 2}, true, 0.0f, "A");
    b = MakeEdgedTile({1, 0}, {6, 6, 2, 2, 2, 2}, true, 0.0f, "B");
    c = MakeEdgedTile({0, 1}, {2, 2, 2, 2, 5, 5}, true, 0.0f, "C");
    for (HexTile* t : {a, b, c}) LinkSameKinds(t);
    ASSERT_EQ(EdgeOf(a, E)->GetFacingEdge(), EdgeOf(b, W));
    ASSERT_EQ(EdgeOf(a, NE)->GetFacingEdge(), EdgeOf(c, SW));
    ASSERT_EQ(EdgeOf(b, NW)->GetFacingEdge(), EdgeOf(c, SE));
  }

  HexTile* a = nullptr;
  HexTile* b = nullptr;
  HexTile* c = nullptr;
};

TEST_F(CornerNetworkTest, FourFacingSixJoinsChannelFourAndTheSixSideKeepsChannelFiveApart) {
  EdgeOf(a, E)->RefreshNetworks(false);
  const Edges channel4{EdgeOf(a, E), EdgeOf(a, NE), EdgeOf(b, W), EdgeOf(b, NW)};
  for (TileEdge* member : {EdgeOf(a, E), EdgeOf(a, NE), EdgeOf(b, W), EdgeOf(b, NW)}) {
    EXPECT_EQ(member->kind4Members, channel4) << member->GetGameObject().Name();
    EXPECT_EQ(member->networkSize, 4);
  }
  // A kind-4 edge changes only channel 4.
  EXPECT_TRUE(EdgeOf(a, E)->kind5Members.empty());

  EdgeOf(b, W)->RefreshNetworks(false);
  const Edges channel5{EdgeOf(b, W), EdgeOf(b, NW), EdgeOf(c, SE), EdgeOf(c, SW)};
  EXPECT_EQ(EdgeOf(b, W)->kind5Members, channel5);
  EXPECT_EQ(EdgeOf(c, SW)->kind5Members, channel5);
  // Re-flooded from B: the same network, in the order this flood reached it.
  EXPECT_EQ(EdgeOf(b, W)->kind4Members, (Edges{EdgeOf(b, W), EdgeOf(b, NW), EdgeOf(a, E), EdgeOf(a, NE)}));

  // 4 facing 5: compatible, but two networks.
  EXPECT_FALSE(TileEdge::AreSameNetwork(4, 5));
  EXPECT_EQ(std::count(EdgeOf(a, NE)->kind4Members.begin(), EdgeOf(a, NE)->kind4Members.end(), EdgeOf(c, SW)), 0);
  EXPECT_EQ(std::count(EdgeOf(c, SW)->kind5Members.begin(), EdgeOf(c, SW)->kind5Members.end(), EdgeOf(a, NE)), 0);

  // Kind-6 members come once each although they sit in both lists.
  EXPECT_EQ(EdgeOf(b, W)->GetNetworkMembers(6, false), (Edges{EdgeOf(b, W), EdgeOf(b, NW)}));
  EXPECT_EQ(EdgeOf(b, W)->GetNetworkMembers(4, false), (Edges{EdgeOf(a, E), EdgeOf(a, NE)}));
  EXPECT_EQ(EdgeOf(b, W)->GetNetworkMembers(5, false), (Edges{EdgeOf(c, SE), EdgeOf(c, SW)}));
  EXPECT_TRUE(EdgeOf(b, W)->GetNetworkMembers(6, true).empty());
  EXPECT_EQ(EdgeOf(b, W)->NetworkTileCount(), 0);
}

// A preview flood first empties the other members' preview lists on all three channels, so the
// channel-5 flood of a kind-6 side wipes the channel-4 preview it has just built everywhere but
// on itself.
TEST_F(CornerNetworkTest, APreviewFromAKindSixSideKeepsChannelFourOnlyOnItself) {
  TileEdge* six = EdgeOf(b, W);
  six->RefreshNetworks(true);
  EXPECT_EQ(six->previewKind4Members, (Edges{six, EdgeOf(b, NW), EdgeOf(a, E), EdgeOf(a, NE)}));
  for (TileEdge* other : {EdgeOf(b, NW), EdgeOf(a, E), EdgeOf(a, NE)}) {
    EXPECT_TRUE(other->previewKind4Members.empty()) << other->GetGameObject().Name();
  }
  const Edges channel5{six, EdgeOf(b, NW), EdgeOf(c, SE), EdgeOf(c, SW)};
  for (const auto& member : channel5) EXPECT_EQ(member->previewKind5Members, channel5) << member->GetGameObject().Name();
  // The committed lists are not touched by a preview.
  EXPECT_EQ(EdgeOf(a, E)->kind4Members, Edges{EdgeOf(a, E)});
}

TEST_F(CornerNetworkTest, APlainEdgeFloodsNoChannel) {
  EdgeOf(a, E)->RefreshNetworks(false);
  const Edges before = EdgeOf(a, E)->kind4Members;
  const int size = EdgeOf(a, W)->networkSize;
  EdgeOf(a, W)->RefreshNetworks(false);
  EdgeOf(a, W)->RefreshNetworks(true);
  EXPECT_EQ(EdgeOf(a, E)->kind4Members, before);
  EXPECT_EQ(EdgeOf(a, W)->networkSize, size);
  for (TileEdge::MemberList* list : {&EdgeOf(a, W)->kind4Members, &EdgeOf(a, W)->kind5Members, &EdgeOf(a, W)->kind1Members,
                                   &EdgeOf(a, W)->previewKind4Members}) {
    EXPECT_TRUE(list->empty());
  }
  EXPECT_EQ(EdgeOf(a, W)->ChannelList(2, false), nullptr);
  EXPECT_FALSE(EdgeOf(a, W)->ChannelHasOpenEnd(2, false));
}

TEST_F(CornerNetworkTest, HoveringHighlightsTheNetworkAndOpensThePopupOfItsKind) {
  EdgeOf(a, E)->RefreshNetworks(false);
  EdgeOf(b, W)->RefreshNetworks(false);
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  engine::GameObject* popupObject = engine::GameObject::Create("EdgeBonusPopup");
  popupObject->SetActive(false);
  FakeEdgeBonusPopup* fake = popupObject->AddComponent<FakeEdgeBonusPopup>();
  hud->EdgeBonusPopup = fake;

  EdgeOf(a, E)->OnPointerEnter();
  // Kind-4 members and the kind-6 members of its networks.
  for (TileEdge* e : {EdgeOf(a, E), EdgeOf(a, NE), EdgeOf(b, W), EdgeOf(b, NW)}) {
    EXPECT_TRUE(e->hovered);
    EXPECT_EQ(Highlight(e), 1.0f);
  }
  EXPECT_EQ(Highlight(EdgeOf(c, SW)), 0.0f);
  EdgeBonusPopup* popup = hud->EdgeBonusPopup.Get();
  EXPECT_TRUE(popupObject->ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), popup);
  EXPECT_EQ(popup->target.Get(), dynamic_cast<Kind4Edge*>(EdgeOf(a, E)));
  EXPECT_EQ(fake->refreshCount, 1);

  EdgeOf(a, E)->OnPointerExit();
  for (TileEdge* e : {EdgeOf(a, E), EdgeOf(b, W)}) {
    EXPECT_FALSE(e->hovered);
    EXPECT_EQ(Highlight(e), 0.0f);
  }
  EXPECT_FALSE(popupObject->ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), nullptr);

  // A queued objective announcement keeps the popup shut; the highlight still happens.
  ObjectiveRegistry::QueueAnnouncement(std::make_shared<QueuedObjective>());
  ASSERT_TRUE(ObjectiveRegistry::IsAnnouncing());
  EdgeOf(a, E)->OnPointerEnter();
  EXPECT_EQ(Highlight(EdgeOf(b, W)), 1.0f);
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EdgeOf(a, E)->OnPointerExit();

  // A kind-5 edge with no HUD popup of its kind opens nothing.
  ObjectiveRegistry::NextAnnouncement();
  ASSERT_FALSE(ObjectiveRegistry::IsAnnouncing());
  EdgeOf(c, SW)->OnPointerEnter();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_EQ(Highlight(EdgeOf(b, NW)), 1.0f);  // kind-6 members of its network
  EXPECT_EQ(Highlight(EdgeOf(a, E)), 0.0f);
}

TEST_F(CornerNetworkTest, TheGamesHighlightAndTheKindSixOnlyNarrowing) {
  EdgeOf(a, E)->RefreshNetworks(false);
  EdgeOf(b, W)->RefreshNetworks(false);
  EdgeOf(b, W)->HighlightNetwork(true, true, 0, 1);
  EXPECT_TRUE(EdgeOf(b, NW)->highlighted);
  EXPECT_FALSE(EdgeOf(a, E)->highlighted);
  EXPECT_FALSE(EdgeOf(c, SE)->highlighted);
  EdgeOf(b, W)->HighlightNetwork(true, false, 0, 1);
  EXPECT_TRUE(EdgeOf(a, E)->highlighted);
  EXPECT_TRUE(EdgeOf(c, SE)->highlighted);
  EXPECT_EQ(Highlight(EdgeOf(c, SE)), 1.0f);
  // Hover and highlight are separate: clearing the hover keeps the highlight on.
  EdgeOf(b, W)->HighlightNetwork(true, false, 2, 0);
  EXPECT_EQ(Highlight(EdgeOf(c, SE)), 1.0f);
  EdgeOf(c, SE)->SetHighlight(false);
  EXPECT_EQ(Highlight(EdgeOf(c, SE)), 0.0f);
  EXPECT_TRUE(EdgeOf(c, SW)->highlighted);  // only that edge
}

// A placed tile P at (0, 0) and the held tile H below it: H's north-west side faces P's
// south-east side, both kind 4.
TEST_F(EdgeNetworkTest, CommittedFloodsSkipTheHeldTileAndPreviewFloodsReachThePlacedOne) {
  auto* controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
  HexTile* placed = MakeEdgedTile({0, 0}, {2, 2, 2, 2, 4, 2}, true, 0.0f, "P");
  HexTile* held = MakeEdgedTile({0, -1}, {2, 4, 2, 2, 2, 2}, false, 0.0f, "H");
  controller->HeldTile = held;
  TileEdge* p = EdgeOf(placed, SE);
  TileEdge* h = EdgeOf(held, NW);
  ASSERT_EQ(p->GetFacingEdge(), h);

  p->RefreshNetworks(false);
  EXPECT_EQ(p->kind4Members, Edges{p});
  h->RefreshNetworks(true);
  EXPECT_EQ(h->previewKind4Members, (Edges{h, p}));
  EXPECT_EQ(p->previewKind4Members, (Edges{h, p}));
  EXPECT_EQ(p->kind4Members, Edges{p});  // the committed network is untouched
  EXPECT_TRUE(h->kind4Members == Edges{h});

  // Hovering the held tile's edge changes nothing.
  h->OnPointerEnter();
  EXPECT_FALSE(h->hovered);
  EXPECT_FALSE(p->hovered);

  // Moving on: the next preview flood empties the old members' preview lists first.
  held->SetCell({3, 3});
  h->RefreshNetworks(true);
  EXPECT_TRUE(p->previewKind4Members.empty());
  EXPECT_EQ(h->previewKind4Members, Edges{h});

  // Placed, it joins the committed network of the placed tile.
  held->SetCell({0, -1});
  controller->HeldTile = nullptr;
  held->SetActive(true);
  h->RefreshNetworks(false);
  EXPECT_EQ(p->kind4Members, (Edges{h, p}));
}

TEST_F(EdgeNetworkTest, ElevenKindSixMembersCountAsOneTile) {
  HexTile* full = MakeEdgedTile({0, 0}, {6, 6, 6, 6, 6, 6}, true, 0.0f, "Full");
  HexTile* five = MakeEdgedTile({1, 0}, {6, 6, 6, 2, 6, 6}, true, 0.0f, "Five");
  LinkSameKinds(full);
  LinkSameKinds(five);
  EdgeOf(full, W)->RefreshNetworks(false);
  EXPECT_EQ(EdgeOf(full, W)->kind4Members.size(), 11u);
  EXPECT_EQ(EdgeOf(five, SW)->kind5Members.size(), 11u);
  EXPECT_EQ(EdgeOf(full, W)->GetNetworkMembers(6, false).size(), 11u);
  EXPECT_EQ(EdgeOf(full, W)->NetworkTileCount(), 1);
}

TEST_F(EdgeNetworkTest, AnOpenEndIsAMemberFacingAFreeCellOfTheMap) {
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  map->minX = map->minY = -2;
  map->maxX = map->maxY = 2;
  // A at (0, 0): kind-4 sides east (facing B) and west (facing (-1, 0)).
  HexTile* a = MakeEdgedTile({0, 0}, {4, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({1, 0}, {4, 2, 2, 2, 2, 2}, true, 0.0f, "B");
  LinkSameKinds(a);
  TileEdge* west = EdgeOf(a, W);
  west->RefreshNetworks(false);
  ASSERT_EQ(west->kind4Members, (Edges{west, EdgeOf(a, E), EdgeOf(b, W)}));
  EXPECT_TRUE(west->ChannelHasOpenEnd(4, false));  // open although the others face a tile
  EXPECT_FALSE(west->ChannelHasOpenEnd(5, false));

  struct Case {
    int objectKind;
    bool open;
  };
  struct ClosingObject : BoardObject {
    bool ClosesOpenSide() override { return true; }
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}}) {
    BoardObject* object = MakeBoardObject(c.objectKind);
    HexGridRegistry::SetObjectAt({-1, 0}, object);
    EXPECT_EQ(west->ChannelHasOpenEnd(4, false), c.open) << "object kind " << c.objectKind;
    runtime().DestroyImmediate(&object->GetGameObject());
  }
  auto* closing = engine::GameObject::Create("Closing")->AddComponent<ClosingObject>();
  closing->kind = 4;
  HexGridRegistry::SetObjectAt({-1, 0}, closing);
  EXPECT_FALSE(west->ChannelHasOpenEnd(4, false));
  runtime().DestroyImmediate(&closing->GetGameObject());

  // Outside the map is closed.
  map->minX = 0;
  EXPECT_FALSE(west->ChannelHasOpenEnd(4, false));
  // A destroyed member is skipped.
  map->minX = -2;
  Edges withDead{west};
  runtime().DestroyImmediate(&a->GetGameObject());
  EXPECT_FALSE(TileEdge::HasOpenEnd(withDead));
}

TEST_F(EdgeNetworkTest, ConnectorLinksFloodChannelOne) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 1, 2, 2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({1, 0}, {1, 2, 2, 1, 2, 2}, true, 0.0f, "B");
  HexTile* c = MakeEdgedTile({2, 0}, {1, 2, 2, 2, 2, 2}, true, 0.0f, "C");
  for (HexTile* t : {a, b, c}) LinkSameKinds(t);
  EdgeOf(a, E)->RefreshNetworks(false);
  const Edges chain{EdgeOf(a, E), EdgeOf(b, W), EdgeOf(b, E), EdgeOf(c, W)};
  EXPECT_EQ(EdgeOf(c, W)->kind1Members, chain);
  EXPECT_EQ(EdgeOf(b, E)->networkSize, 4);
  EXPECT_TRUE(EdgeOf(b, E)->kind4Members.empty());
  EXPECT_EQ(EdgeOf(b, E)->GetNetworkMembers(1, false), chain);
}

}  // namespace
}  // namespace gamecore
