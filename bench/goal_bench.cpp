// GoalSlot::RefreshPanel of 100 group goals (TileGroupCountGoal) on a board of 1,000 tiles in
// groups of ten, against the baseline of walking each goal's own group list once and counting
// its kind-1 tiles. The panel's measure walks every registered tile for every goal, so the
// ratio shows what the goal panel costs per preview refresh. Before timing, every goal's
// preview value is checked against the walk, and a difference fails the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/static_state.h"
#include "bench/bench_checks.h"

namespace {

constexpr int kTiles = 1000;
constexpr int kGroupSize = 10;

struct Board {
  Board() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    for (int i = 0; i < kTiles; ++i) {
      auto* object = engine::GameObject::Create("Tile");
      object->SetActive(false);
      auto* tile = object->AddComponent<gamecore::HexTile>();
      tile->SetCell({i % 40, i / 40});
      tile->kind = i % 3 == 0 ? 2 : 1;
      object->SetActive(true);
      tiles.push_back(tile);
    }
    // Groups of ten; every member's preview list is its group, starting with itself.
    for (int g = 0; g < kTiles / kGroupSize; ++g) {
      for (int m = 0; m < kGroupSize; ++m) {
        gamecore::TileList list;
        list.emplace_back(tiles[static_cast<std::size_t>(g * kGroupSize + m)]);
        for (int o = 0; o < kGroupSize; ++o) {
          if (o != m) list.emplace_back(tiles[static_cast<std::size_t>(g * kGroupSize + o)]);
        }
        tiles[static_cast<std::size_t>(g * kGroupSize + m)]->groups.previewGroup = std::move(list);
      }
      gamecore::HexTile* owner = tiles[static_cast<std::size_t>(g * kGroupSize)];
      auto* slot = engine::GameObject::Create("GoalSlot", &owner->GetGameObject())->AddComponent<gamecore::GoalSlot>();
      slot->tile = owner;
      owner->goalSlot = slot;
      slot->SetGoal(std::make_shared<gamecore::TileGroupCountGoal>(owner, gamecore::UnlockableFactory::Create(13), 50));
      slots.push_back(slot);
    }
    for (gamecore::GoalSlot* slot : slots) {
      const int walked = WalkGroup(*slot->tile.Get());
      if (slot->CurrentGoal()->Clone()->UpdatePreview() != walked || walked == 0) {
        std::fprintf(stderr, "a goal's preview differs from the walk of its group\n");
        bench::Failed() = true;
      }
    }
  }
  ~Board() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }

  // The baseline: the owner's own preview group list, its kind-1 tiles counted.
  static int WalkGroup(const gamecore::HexTile& owner) {
    int count = 0;
    for (const auto& member : owner.groups.previewGroup) count += member.Get() != nullptr && member->kind == 1;
    return count;
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::vector<gamecore::HexTile*> tiles;
  std::vector<gamecore::GoalSlot*> slots;
};

void BM_RefreshPanelOfGroupGoals(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    for (gamecore::GoalSlot* slot : board.slots) slot->RefreshPanel();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.slots.size()));
}
BENCHMARK(BM_RefreshPanelOfGroupGoals);

void BM_WalkOfTheirGroups(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    int total = 0;
    for (gamecore::GoalSlot* slot : board.slots) total += Board::WalkGroup(*slot->tile.Get());
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.slots.size()));
}
BENCHMARK(BM_WalkOfTheirGroups);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
