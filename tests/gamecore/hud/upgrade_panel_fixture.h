// Shared test support of the upgrade panel and its option lists: a building on a tile (with or
// without a rewards record) that records what the panel hands it, and a scoring group whose
// level is the shared pool.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/hud/upgrade_kind_button.h"
#include "gamecore/hud/upgrade_option_group.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {

// A building that records what the panel hands it and spends what the test says.
class RecordingHost : public UpgradeHost {
 public:
  std::vector<std::int32_t> applied;  // unlockable kinds
  int indicatorRefreshes = 0;
  std::int32_t spent = 0;
  void ApplyUnlockable(UnlockableBase& unlockable) override { applied.push_back(unlockable.Id()); }
  void RefreshIndicators() override { ++indicatorRefreshes; }
  std::int32_t SpentPoints() const override { return spent; }
};

class UpgradePanelTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    engine::GameObject::Create("Unlocks")->AddComponent<UnlockTracker>();
    engine::GameObject::Create("Progress")->AddComponent<ProgressStore>();
    // A scoring group whose level is the shared pool.
    HexTile* network = MakeEdgedTile({20, 0}, {5, 2, 2, 2, 2, 2}, true, 0.0f, "Network");
    auto* edge = static_cast<Kind5Edge*>(EdgeOf(network, 0));
    edge->group->members.emplace_back(edge);
    pool = edge->group;
    hostTile = MakeHostTile(true);
    host = hostTile->GetGameObject().GetComponentInChildren<RecordingHost>();
    panel = hud->UpgradePanel.Get();
  }
  HexTile* MakeHostTile(bool withRewards) {
    HexTile* tile = MakeEdgedTile({0, nextRow_++}, {2, 2, 2, 2, 2, 2}, true, 0.0f, "Building tile");
    if (withRewards) tile->GetGameObject().AddComponent<TileRewards>();
    engine::GameObject::Create("Building", &tile->GetGameObject())->AddComponent<RecordingHost>();
    return tile;
  }
  // The pool as the group's level less what the hosts spent (the current host spends below 0).
  void SetPool(std::int32_t points) {
    for (const auto& ref : UpgradeHost::HostRegistry()) {
      if (auto* recording = dynamic_cast<RecordingHost*>(ref.Get())) recording->spent = 0;
    }
    pool->level = std::max(points, 0);
    host->spent = points < 0 ? -points : 0;
  }
  void Grant(std::int32_t kind) { hostTile->GetGameObject().GetComponent<TileRewards>()->AddGranted(UnlockableFactory::Create(kind)); }
  std::vector<std::int32_t> ShownKinds() const {
    std::vector<std::int32_t> kinds;
    for (const auto& button : panel->KindButtons) {
      if (button->GetGameObject().ActiveSelf()) kinds.push_back(button->Kind);
    }
    return kinds;
  }
  UpgradeOptionGroup* GroupOf(std::int32_t kind) const {
    for (const auto& group : panel->Groups) {
      if (group->Kind == kind) return group.Get();
    }
    return nullptr;
  }
  void Show(std::int32_t id) { panel->ShowUpgrade(UpgradeFactory::Create(id)); }

  int nextRow_ = 0;
  std::shared_ptr<ScoringGroup> pool;
  HexTile* hostTile = nullptr;
  RecordingHost* host = nullptr;
  UpgradeSelectionPanel* panel = nullptr;
};

}  // namespace gamecore::testing
