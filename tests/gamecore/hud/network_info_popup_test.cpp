// The two network popups: the kind-5 network's size and level progress, and the kind-4
// network's bonus percentages when it has no all-kind-6 tiles.
#include "gamecore/hud/network_info_popup.h"

#include <gtest/gtest.h>

#include "content/hud/level_hud.h"
#include "engine/core/game_object.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/hud/hud_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore {
namespace {

// Fills small networks by hand and compares the texts and fill that the two popups derive from
// them. The first test feeds member counts to the size popup; the second gives weighted edges to
// the bonus popup and then takes its target away. Text fields are assigned directly, so no popup
// prefab is needed.
class NetworkInfoPopupTest : public testing::HudTest {
 protected:
  void TearDown() override {
    PlatformServices::Reset();
    HudTest::TearDown();
  }
};

TEST_F(NetworkInfoPopupTest, SizeAndProgressTowardTheNextLevel) {
  engine::GameObject* object = engine::GameObject::Create("NetworkPopup");
  object->SetActive(false);
  auto* popup = object->AddComponent<NetworkInfoPopup>();
  popup->sizeText = MakeText("Size");
  popup->pointsText = MakeText("Points");
  GoalStatusWidget* widget = content::BuildGoalStatusWidget(object);
  engine::GameObject* widgetObject = &widget->GetGameObject();
  // Both objects start hidden, so the active checks in the loop show that Show turns them on.
  widgetObject->SetActive(false);
  widget->AmountText->GetGameObject().SetActive(false);
  popup->progressWidget = widget;
  auto* side = engine::GameObject::Create("Side")->AddComponent<Kind5Edge>();
  struct Case {
    int members;
    const char* size;
    const char* amount;
    float fill;
  };
  // Ten members make a level: the amount is the count modulo 10 and the fill is a tenth of that.
  // So 23 gives "3" and 0.3, while 10 starts over at "0" with an empty bar, just as an empty
  // network does.
  const Case cases[] = {{9, "9", "9", 0.9f}, {10, "10", "0", 0.0f}, {0, "0", "0", 0.0f}, {23, "23", "3", 0.3f}};
  for (const Case& c : cases) {
    // The same edge is repeated, since only the length of the list matters for the size.
    side->group->members.assign(static_cast<std::size_t>(c.members), engine::Ref<Kind5Edge>(side));
    popup->Show(side);
    EXPECT_EQ(popup->sizeText->GetText(), c.size);
    EXPECT_EQ(widget->AmountText->GetText(), c.amount);
    EXPECT_FLOAT_EQ(widget->ProgressFill->FillAmount(), c.fill);
    EXPECT_TRUE(widgetObject->ActiveSelf());
    EXPECT_TRUE(widget->AmountText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(InfoPopup::IsCurrent(popup));
    // Closes the popup so that the next case goes through a full show again.
    popup->Hide();
  }
  side->group->members.clear();
}

TEST_F(NetworkInfoPopupTest, ABonusNetworkWithoutAllKind6TilesShowsTotalsEqualToPerTile) {
  testing::FakePlatformBackend backend;
  PlatformServices::Register(&backend);
  engine::GameObject::Create("Progress")->AddComponent<ProgressStore>();
  engine::GameObject* root = engine::GameObject::Create("Network");
  TileEdge::EdgeList members;
  // Four edges of weight 2 give the sum of 8 checked below; the size shown is the weight sum, not
  // the edge count.
  for (int i = 0; i < 4; ++i) {
    auto* edge = engine::GameObject::Create("k4", root)->AddComponent<Kind4Edge>();
    edge->kind = 4;
    edge->weight = 2;
    members.emplace_back(edge);
  }
  auto* first = static_cast<Kind4Edge*>(members.front().Get());
  // Only the edge passed to Show carries the member list; the other three are reached through it.
  first->kind4Members = members;
  auto* popup = engine::GameObject::Create("BonusPopup")->AddComponent<EdgeBonusPopup>();
  popup->firstTotalText = MakeText("FirstTotal");
  popup->secondTotalText = MakeText("SecondTotal");
  popup->firstPerTileText = MakeText("FirstPerTile");
  popup->secondPerTileText = MakeText("SecondPerTile");
  popup->sizeText = MakeText("Size");
  popup->Show(first);
  // Counter sum 8: factors 1 + 40 / 100 and 1 + 24 / 100 in single precision; 1.4f - 1 is just
  // below 0.4, so the truncated percentage is 39.
  EXPECT_EQ(popup->sizeText->GetText(), "8");
  EXPECT_EQ(popup->firstTotalText->GetText(), popup->firstPerTileText->GetText());
  EXPECT_EQ(popup->secondTotalText->GetText(), popup->secondPerTileText->GetText());
  EXPECT_EQ(popup->firstPerTileText->GetText(), "+39%");
  // The single-precision 1.24 lies just above 1.24, so this percentage survives truncation as 24
  // while the first one drops to 39.
  EXPECT_EQ(popup->secondPerTileText->GetText(), "+24%");
  popup->target = nullptr;
  popup->sizeText->SetText("kept");
  // The missing target is hit before any text is written, so the size field keeps its old content.
  EXPECT_THROW(popup->Refresh(), engine::MissingReferenceError);
  EXPECT_EQ(popup->sizeText->GetText(), "kept");
}

}  // namespace
}  // namespace gamecore
