// Network edge kinds: the kind-4 bonus and what it records, its amplification by upgrades, the
// factors an upgrade host's attacker carries through placements, growth and merges, the growth
// effects, and the kind-5 scoring-group merges.
#include "gamecore/board/network_edge_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/stat_names.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using gamecore::testing::LinkSameKinds;
using gamecore::testing::MakeEdgedTile;

constexpr int W = 0, E = 3;

// An attacker that counts the factor calls it receives.
class FakeAttacker : public Attacker {
 public:
  int damageCalls = 0;
  int rangeCalls = 0;
  void MultiplyDamage(float factor) override {
    ++damageCalls;
    AttackerBase::MultiplyDamage(factor);
  }
  void MultiplyRange(float factor) override {
    ++rangeCalls;
    AttackerBase::MultiplyRange(factor);
  }
};

// A host that counts its indicator refreshes.
class FakeUpgradeHost : public UpgradeHost {
 public:
  int indicatorRefreshes = 0;
  void RefreshIndicators() override { ++indicatorRefreshes; }
};

// Puts a host with a fake attacker (damage 10, range 5) on the tile.
FakeAttacker* AddHost(HexTile* tile, FakeUpgradeHost** hostOut = nullptr) {
  auto* host = tile->GetGameObject().AddComponent<FakeUpgradeHost>();
  engine::GameObject* building = engine::GameObject::Create("Building", &tile->GetGameObject());
  host->mount = building->AddComponent<AttackerMount>();
  auto* attacker = building->AddComponent<FakeAttacker>();
  attacker->damage = 10.0f;
  attacker->range = 5.0f;
  host->mount->attacker = attacker;
  if (hostOut != nullptr) *hostOut = host;
  return attacker;
}

// --- the bonus formula, on edges whose member lists are set directly ---

class Kind4EdgeBonusTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    PlatformServices::Register(&backend);
    progress = engine::GameObject::Create("Progress")->AddComponent<ProgressStore>();
    achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  }

  // One kind-4 edge whose committed network holds n kind-4 sides (itself first) and
  // allKind6Tiles x 6 kind-6 sides.
  Kind4Edge* MakeNetwork(int n, int allKind6Tiles) {
    engine::GameObject* root = engine::GameObject::Create("Network");
    TileEdge::EdgeList members;
    for (int i = 0; i < n; ++i) {
      auto* edge = engine::GameObject::Create("k4", root)->AddComponent<Kind4Edge>();
      edge->kind = 4;
      members.emplace_back(edge);
    }
    for (int i = 0; i < allKind6Tiles * 6; ++i) {
      auto* edge = engine::GameObject::Create("k6", root)->AddComponent<Kind6Edge>();
      edge->kind = 6;
      members.emplace_back(edge);
    }
    auto* first = static_cast<Kind4Edge*>(members.front().Get());
    first->kind4Members = members;
    return first;
  }

  // The statistic and achievement calls, in order (an unlock also saves the progress).
  std::vector<std::string> RecordCalls() const {
    std::vector<std::string> record;
    for (const auto& call : backend.calls) {
      for (const char* prefix : {"SetStat:", "SetAchievementProgress:", "UnlockAchievement:"}) {
        if (call.rfind(prefix, 0) == 0) record.push_back(call);
      }
    }
    return record;
  }

  int Calls(const std::string& prefix) const {
    int count = 0;
    for (const auto& call : backend.calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  gamecore::testing::FakePlatformBackend backend;
  ProgressStore* progress = nullptr;
  AchievementManager* achievements = nullptr;
};

TEST_F(Kind4EdgeBonusTest, FactorsFollowTheSidesAndTheAllKindSixTiles) {
  struct Case {
    int sides;
    int allKind6Tiles;
    float damage;
    float range;
  };
  const Case cases[] = {{20, 1, 2.0f, 1.6f}, {20, 2, 1.5f, 1.3f}, {20, 0, 2.0f, 1.6f},
                        {8, 0, 1.4f, 1.24f}, {1, 0, 1.05f, 1.03f}, {0, 1, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    Kind4Edge* edge = c.sides > 0 ? MakeNetwork(c.sides, c.allKind6Tiles) : nullptr;
    if (edge == nullptr) {
      // A kind-6 side alone in its network: no kind-4 member at all.
      engine::GameObject* root = engine::GameObject::Create("Network");
      auto* six = root->AddComponent<Kind6Edge>();
      six->kind = 6;
      TileEdge::EdgeList members;
      for (int i = 0; i < 6; ++i) {
        auto* e = engine::GameObject::Create("k6", root)->AddComponent<Kind6Edge>();
        e->kind = 6;
        members.emplace_back(e);
      }
      six->kind4Members = members;
      float damage = 0, range = 0;
      std::int32_t total = -1, tiles6 = -1;
      Kind4Edge::ComputeNetworkBonus(*six, damage, range, total, tiles6);
      EXPECT_FLOAT_EQ(damage, c.damage);
      EXPECT_FLOAT_EQ(range, c.range);
      EXPECT_EQ(total, 0);
      EXPECT_EQ(tiles6, 1);
      continue;
    }
    float damage = 0, range = 0;
    std::int32_t total = -1, tiles6 = -1;
    Kind4Edge::ComputeNetworkBonus(*edge, damage, range, total, tiles6);
    SCOPED_TRACE(std::to_string(c.sides) + " sides, " + std::to_string(c.allKind6Tiles) + " all-kind-6 tiles");
    EXPECT_FLOAT_EQ(damage, c.damage);
    EXPECT_FLOAT_EQ(range, c.range);
    EXPECT_EQ(total, c.sides);
    EXPECT_EQ(tiles6, c.allKind6Tiles);
  }
}

TEST_F(Kind4EdgeBonusTest, WeightsCountAsIntegerProductsOverAHundred) {
  Kind4Edge* edge = MakeNetwork(3, 0);
  static_cast<TileEdge*>(edge->kind4Members[1].Get())->weight = 3;
  float damage = 0, range = 0;
  std::int32_t total = 0, tiles6 = 0;
  Kind4Edge::ComputeNetworkBonus(*edge, damage, range, total, tiles6);
  EXPECT_EQ(total, 5);
  EXPECT_FLOAT_EQ(damage, 1.0f + 0.05f + 0.15f + 0.05f);
  EXPECT_FLOAT_EQ(range, 1.0f + 0.03f + 0.09f + 0.03f);
}

TEST_F(Kind4EdgeBonusTest, WithoutAnAllKindSixTileNothingIsRecorded) {
  Kind4Edge* edge = MakeNetwork(120, 0);
  float damage = 0, range = 0;
  std::int32_t total = 0, tiles6 = 0;
  Kind4Edge::ComputeNetworkBonus(*edge, damage, range, total, tiles6);
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_EQ(progress->Data.largestNetwork, 0);
  EXPECT_FALSE(achievements->AchievementEntries[14].Unlocked);
}

TEST_F(Kind4EdgeBonusTest, TheHundredthSideUnlocksTheNetworkAchievement) {
  float damage = 0, range = 0;
  std::int32_t total = 0, tiles6 = 0;
  Kind4Edge::ComputeNetworkBonus(*MakeNetwork(99, 1), damage, range, total, tiles6);
  EXPECT_EQ(RecordCalls(), (std::vector<std::string>{std::string("SetStat:") + stat_names::kLargestNetwork + "=99",
                                                     "SetAchievementProgress:14=" + std::to_string(0.99f)}));
  EXPECT_FALSE(achievements->AchievementEntries[14].Unlocked);
  EXPECT_EQ(progress->Data.largestNetwork, 99);

  backend.calls.clear();
  Kind4Edge::ComputeNetworkBonus(*MakeNetwork(100, 1), damage, range, total, tiles6);
  EXPECT_EQ(RecordCalls(), (std::vector<std::string>{std::string("SetStat:") + stat_names::kLargestNetwork + "=100",
                                                     "SetAchievementProgress:14=" + std::to_string(1.0f),
                                                     "UnlockAchievement:14"}));
  EXPECT_TRUE(achievements->AchievementEntries[14].Unlocked);
  EXPECT_EQ(progress->Data.largestNetwork, 100);

  // A smaller network later keeps the largest one in the progress data.
  Kind4Edge::ComputeNetworkBonus(*MakeNetwork(30, 1), damage, range, total, tiles6);
  EXPECT_EQ(progress->Data.largestNetwork, 100);
  EXPECT_EQ(Calls("UnlockAchievement"), 1);
}

TEST_F(Kind4EdgeBonusTest, UpgradesScaleOnlyTheBonusPart) {
  struct Case {
    std::vector<std::int32_t> upgrades;
    float damage;
    float range;
  };
  const Case cases[] = {{{}, 1.4f, 1.24f},       {{36}, 1.5f, 1.3f},     {{37}, 1.6f, 1.36f},
                        {{38}, 1.7f, 1.42f},     {{36, 37}, 1.6f, 1.36f}, {{36, 38, 37}, 1.7f, 1.42f},
                        {{35, 39}, 1.4f, 1.24f}};
  for (const Case& c : cases) {
    HexTile* tile = gamecore::testing::MakeTile({0, 0});
    auto* host = tile->GetGameObject().AddComponent<UpgradeHost>();
    for (const std::int32_t id : c.upgrades) host->AddUpgrade(id);
    float damage = 1.4f, range = 1.24f;
    Kind4Edge::AmplifyBonus(*tile, damage, range);
    EXPECT_FLOAT_EQ(damage, c.damage) << c.upgrades.size();
    EXPECT_FLOAT_EQ(range, c.range) << c.upgrades.size();
    runtime().DestroyImmediate(&tile->GetGameObject());
  }
  // A tile without a host keeps its factors.
  HexTile* bare = gamecore::testing::MakeTile({0, 0});
  float damage = 1.4f, range = 1.24f;
  Kind4Edge::AmplifyBonus(*bare, damage, range);
  EXPECT_FLOAT_EQ(damage, 1.4f);
  EXPECT_FLOAT_EQ(range, 1.24f);
}

// --- the bonus on a host through placements, on a row of tiles ---

// Tiles on row 0 with kind-4 sides west and east (siblings), so each new tile east of the last
// joins the row's network; the host tile H stands at column 0.
class Kind4EdgeHostTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    effect = engine::PrefabRegistry::Register("GrowthEffect", [] {
      engine::GameObject* root = engine::GameObject::Create("GrowthEffect");
      root->AddComponent<DelayedPoolReturn>();
      return root;
    });
    engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>()->networkGrowthEffect = effect;
    host = Place(0);
    attacker = AddHost(host, &upgradeHost);
  }

  // A row tile at column x, placed (its own west edge floods).
  HexTile* Row(int x, bool flood = true) {
    HexTile* tile = MakeEdgedTile({x, 0}, {4, 2, 2, 4, 2, 2}, true, 0.0f, "R" + std::to_string(x));
    LinkSameKinds(tile);
    if (flood) EdgeOf(tile, W)->RefreshNetworks(false);
    return tile;
  }
  HexTile* Place(int x) { return Row(x, false); }

  // The attacker holds its base times the factors every network edge of the host holds.
  void ExpectAttackerCarriesHostFactors() {
    const auto* west = static_cast<Kind4Edge*>(EdgeOf(host, W));
    const auto* east = static_cast<Kind4Edge*>(EdgeOf(host, E));
    EXPECT_EQ(west->damageFactor, east->damageFactor);
    EXPECT_EQ(west->rangeFactor, east->rangeFactor);
    EXPECT_FLOAT_EQ(attacker->damage, 10.0f * west->damageFactor);
    EXPECT_FLOAT_EQ(attacker->range, 5.0f * west->rangeFactor);
  }

  // Growth effects that are switched on, by position x.
  std::vector<float> EffectColumns() const {
    std::vector<float> xs;
    for (const DelayedPoolReturn* e : engine::FindObjectsOfType<DelayedPoolReturn>()) {
      xs.push_back(e->GetTransform().Position().x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  static float XOf(int x) {
    for (HexTile* t : engine::FindObjectsOfType<HexTile>()) {
      if (t->X() == x && t->Y() == 0) return t->GetTransform().Position().x;
    }
    return -1.0f;
  }

  engine::PrefabRef effect;
  HexTile* host = nullptr;
  FakeUpgradeHost* upgradeHost = nullptr;
  FakeAttacker* attacker = nullptr;
};

TEST_F(Kind4EdgeHostTest, PlacementsAndGrowthKeepOneFactorPairOnTheAttacker) {
  EdgeOf(host, W)->RefreshNetworks(false);
  // Two host edges in one flood: the attacker changes once (the first time nothing was on it to
  // take off; later floods take the pair off once and put the new one on once).
  EXPECT_EQ(attacker->damageCalls, 1);
  EXPECT_EQ(attacker->rangeCalls, 1);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, W))->damageFactor, 1.1f);
  ExpectAttackerCarriesHostFactors();

  Row(1);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, E))->damageFactor, 1.2f);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, E))->rangeFactor, 1.12f);
  ExpectAttackerCarriesHostFactors();
  Row(2);
  Row(3);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, E))->damageFactor, 1.4f);
  ExpectAttackerCarriesHostFactors();
  EXPECT_EQ(attacker->damageCalls, 7);
  EXPECT_EQ(attacker->rangeCalls, 7);
}

TEST_F(Kind4EdgeHostTest, MergedNetworksLeaveTheMergedFactorsOnly) {
  EdgeOf(host, W)->RefreshNetworks(false);
  Row(1);
  // A second network east, apart from the host's, with an all-kind-6 tile.
  Row(3);
  Row(4);
  HexTile* six = MakeEdgedTile({5, 0}, {6, 6, 6, 6, 6, 6}, true, 0.0f, "Six");
  LinkSameKinds(six);
  EdgeOf(six, W)->RefreshNetworks(false);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, E))->damageFactor, 1.2f);
  ExpectAttackerCarriesHostFactors();

  // Column 2 joins them: ten kind-4 sides and one all-kind-6 tile.
  Row(2);
  const auto* east = static_cast<Kind4Edge*>(EdgeOf(host, E));
  EXPECT_FLOAT_EQ(east->damageFactor, 1.5f);
  EXPECT_FLOAT_EQ(east->rangeFactor, 1.3f);
  ExpectAttackerCarriesHostFactors();
  // The all-kind-6 tile carries no host, so its sides keep their first factors.
  EXPECT_FLOAT_EQ(static_cast<Kind6Edge*>(EdgeOf(six, W))->damageFactor, 1.0f);
}

// The host's two kind-4 sides are apart (runs of their own on a tile of main kind 2): each
// stands in its own network until tiles round the host's north join the two.
TEST_F(Kind4EdgeHostTest, AHostInTwoNetworksCarriesOnePairOnceTheyMerge) {
  for (const auto& edge : host->edges) edge->siblings = {edge};
  const auto allFour = [](HexCell cell) {
    HexTile* tile = MakeEdgedTile(cell, {4, 4, 4, 4, 4, 4}, true, 0.0f, "Four");
    LinkSameKinds(tile);
    EdgeOf(tile, W)->RefreshNetworks(false);
    return tile;
  };
  allFour({-1, 0});
  allFour({1, 0});
  const auto* west = static_cast<Kind4Edge*>(EdgeOf(host, W));
  const auto* east = static_cast<Kind4Edge*>(EdgeOf(host, E));
  // Seven sides each: two networks, two pairs on the attacker.
  EXPECT_FLOAT_EQ(west->damageFactor, 1.35f);
  EXPECT_FLOAT_EQ(east->damageFactor, 1.35f);
  EXPECT_FLOAT_EQ(attacker->damage, 10.0f * 1.35f * 1.35f);
  allFour({-1, 1});
  EXPECT_FLOAT_EQ(west->damageFactor, 1.65f);
  EXPECT_FLOAT_EQ(attacker->damage, 10.0f * 1.65f * 1.35f);

  // (0, 1) faces (-1, 1) and (1, 0): one network of 26 sides holds both host sides.
  allFour({0, 1});
  EXPECT_EQ(west->kind4Members, east->kind4Members);
  EXPECT_FLOAT_EQ(west->damageFactor, 2.3f);
  EXPECT_FLOAT_EQ(west->rangeFactor, 1.78f);
  ExpectAttackerCarriesHostFactors();
  // A later flood of the merged network changes nothing more.
  EdgeOf(host, E)->RefreshNetworks(false);
  ExpectAttackerCarriesHostFactors();
}

TEST_F(Kind4EdgeHostTest, EffectsShowOnEveryTileOnlyWhenTheBestTotalGrows) {
  EdgeOf(host, W)->RefreshNetworks(false);
  EXPECT_EQ(upgradeHost->bestNetworkTotal, 2);
  EXPECT_EQ(EffectColumns(), (std::vector<float>{XOf(0)}));

  Row(1);
  EXPECT_EQ(upgradeHost->bestNetworkTotal, 4);
  EXPECT_EQ(EffectColumns(), (std::vector<float>{XOf(0), XOf(0), XOf(1)}));

  // The same network again: the attacker is changed, no effect shows.
  const int calls = attacker->damageCalls;
  EdgeOf(host, E)->RefreshNetworks(false);
  EXPECT_EQ(attacker->damageCalls, calls + 2);
  EXPECT_EQ(upgradeHost->bestNetworkTotal, 4);
  EXPECT_EQ(EffectColumns().size(), 3u);
  ExpectAttackerCarriesHostFactors();
}

TEST_F(Kind4EdgeHostTest, PreviewFloodsChangeNothing) {
  EdgeOf(host, W)->RefreshNetworks(false);
  const double damage = attacker->damage;
  const int calls = attacker->damageCalls;
  HexTile* held = MakeEdgedTile({1, 0}, {4, 2, 2, 4, 2, 2}, false, 0.0f, "Held");
  LinkSameKinds(held);
  EdgeOf(held, W)->RefreshNetworks(true);
  ASSERT_FALSE(EdgeOf(host, E)->previewKind4Members.empty());
  EXPECT_EQ(attacker->damageCalls, calls);
  EXPECT_EQ(attacker->damage, damage);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, E))->damageFactor, 1.1f);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(held, W))->damageFactor, 1.0f);
  EXPECT_EQ(upgradeHost->bestNetworkTotal, 2);
}

TEST_F(Kind4EdgeHostTest, ATileWithoutHostKeepsItsFactorsAndShowsNothing) {
  HexTile* plain = Row(1);
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(plain, W))->damageFactor, 1.0f);
  // The host tile in the same flood got its bonus.
  EXPECT_FLOAT_EQ(static_cast<Kind4Edge*>(EdgeOf(host, W))->damageFactor, 1.2f);
  EXPECT_EQ(EffectColumns(), (std::vector<float>{XOf(0), XOf(1)}));
}

// --- kind-5 scoring groups ---

using Kind5EdgeTest = gamecore::testing::GameTest;

HexTile* Kind5Row(int x) {
  HexTile* tile = MakeEdgedTile({x, 0}, {5, 2, 2, 5, 2, 2}, true, 0.0f, "G" + std::to_string(x));
  LinkSameKinds(tile);
  EdgeOf(tile, W)->RefreshNetworks(false);
  return tile;
}

std::shared_ptr<ScoringGroup> GroupOf(HexTile* tile, int side) { return static_cast<Kind5Edge*>(EdgeOf(tile, side))->group; }

TEST_F(Kind5EdgeTest, EachSideWakesInAGroupOfItsOwn) {
  HexTile* tile = MakeEdgedTile({0, 0}, {5, 2, 2, 5, 2, 2}, true);
  ASSERT_NE(GroupOf(tile, W), nullptr);
  EXPECT_NE(GroupOf(tile, W), GroupOf(tile, E));
  EXPECT_EQ(GroupOf(tile, W)->members, (ScoringGroup::Members{static_cast<Kind5Edge*>(EdgeOf(tile, W))}));
  EXPECT_EQ(ScoringGroup::All().size(), 2u);
}

TEST_F(Kind5EdgeTest, TwoNetworksJoinedByOneTileEndInOneGroupWithTheLargerValues) {
  FakeUpgradeHost* host = nullptr;
  HexTile* a = Kind5Row(0);
  HexTile* b = Kind5Row(2);
  AddHost(MakeEdgedTile({9, 9}, {2, 2, 2, 2, 2, 2}), &host);
  ASSERT_EQ(ScoringGroup::All().size(), 2u);
  GroupOf(a, W)->level = 3;
  GroupOf(a, W)->awardedLevels = 1;
  GroupOf(b, W)->level = 1;
  GroupOf(b, W)->awardedLevels = 2;

  HexTile* joint = Kind5Row(1);
  const std::shared_ptr<ScoringGroup> group = GroupOf(joint, W);
  for (HexTile* t : {a, b, joint}) {
    for (int side : {W, E}) EXPECT_EQ(GroupOf(t, side), group) << t->GetGameObject().Name() << side;
  }
  EXPECT_EQ(group->members.size(), 6u);
  EXPECT_EQ(group->level, 3);
  EXPECT_EQ(group->awardedLevels, 2);
  EXPECT_EQ(ScoringGroup::All(), (std::vector<std::shared_ptr<ScoringGroup>>{group}));
  // Every member's merge refreshes the host indicators.
  EXPECT_GT(host->indicatorRefreshes, 0);
}

TEST_F(Kind5EdgeTest, PreviewChangesLeaveTheGroupsAlone) {
  HexTile* a = Kind5Row(0);
  HexTile* held = MakeEdgedTile({1, 0}, {5, 2, 2, 5, 2, 2}, false, 0.0f, "Held");
  LinkSameKinds(held);
  EdgeOf(held, W)->RefreshNetworks(true);
  EXPECT_NE(GroupOf(held, W), GroupOf(a, E));
}

TEST_F(Kind5EdgeTest, MembersThatAreNotLiveKindFiveEdgesAreSkipped) {
  HexTile* a = Kind5Row(0);
  HexTile* b = MakeEdgedTile({1, 0}, {5, 2, 2, 5, 2, 2}, true, 0.0f, "B");
  LinkSameKinds(b);
  // A plain edge of kind 5 in the list, and a destroyed kind-5 edge.
  engine::GameObject* extra = engine::GameObject::Create("Plain");
  auto* plain = extra->AddComponent<TileEdge>();
  plain->kind = 5;
  auto* gone = engine::GameObject::Create("Gone")->AddComponent<Kind5Edge>();
  gone->kind = 5;
  auto* edge = static_cast<Kind5Edge*>(EdgeOf(a, E));
  edge->kind5Members = {edge, plain, gone, EdgeOf(b, W)};
  runtime().DestroyImmediate(&gone->GetGameObject());
  Kind5Edge::MergeNetworkGroups(*edge);
  EXPECT_EQ(GroupOf(b, W), edge->group);
  EXPECT_EQ(edge->group->members.size(), 3u);
}

TEST_F(Kind5EdgeTest, AKindSixSideMergesItsChannelFiveNetwork) {
  HexTile* west = MakeEdgedTile({0, 0}, {2, 2, 2, 5, 2, 2}, true, 0.0f, "West");
  HexTile* east = MakeEdgedTile({2, 0}, {5, 2, 2, 2, 2, 2}, true, 0.0f, "East");
  auto* six = static_cast<Kind6Edge*>(EdgeOf(MakeEdgedTile({1, 0}, {6, 2, 2, 2, 2, 2}, true, 0.0f, "Six"), W));
  auto* first = static_cast<Kind5Edge*>(EdgeOf(west, E));
  auto* second = static_cast<Kind5Edge*>(EdgeOf(east, W));
  const TileEdge::EdgeList network{six, first, second};
  six->kind5Members = network;
  first->kind5Members = network;
  ASSERT_NE(first->group, second->group);
  six->MergeKind5Network();
  EXPECT_EQ(second->group, first->group);
  EXPECT_EQ(first->group->members.size(), 2u);
}

}  // namespace
}  // namespace gamecore
