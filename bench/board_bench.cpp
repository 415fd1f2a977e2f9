// HexGridRegistry::TileAt on a board of 5,000 tiles: the cell index against the plain linear
// scan of the tile list under a lock, measured in the same run over the same lookups (hits in
// random order plus one miss in eight).
#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/static_state.h"

namespace {

constexpr int kSide = 71;  // 71 x 71 cells hold the 5,000 tiles
constexpr int kTiles = 5000;

struct Board {
  Board() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    for (int i = 0; i < kTiles; ++i) {
      auto* object = engine::GameObject::Create("Tile");
      object->SetActive(false);
      object->AddComponent<gamecore::HexTile>()->SetCell({i % kSide - kSide / 2, i / kSide - kSide / 2});
      object->SetActive(true);
    }
    std::mt19937 random(5000);
    for (int i = 0; i < 4096; ++i) {
      const int n = static_cast<int>(random() % kTiles);
      lookups.push_back(i % 8 == 7 ? gamecore::HexCell{10000, i} : gamecore::HexCell{n % kSide - kSide / 2, n / kSide - kSide / 2});
    }
  }
  ~Board() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<gamecore::HexCell> lookups;
};

// The lookup as a plain scan: the first tile in list order whose cell matches, under a lock.
std::mutex scanLock;
engine::Ref<gamecore::HexTile> ScanTileAt(gamecore::HexCell cell) {
  std::lock_guard guard(scanLock);
  for (const auto& tile : gamecore::HexGridRegistry::GetTiles()) {
    const gamecore::HexTile* t = tile.Get();
    if (t != nullptr && t->X() == cell.x && t->Y() == cell.y) return tile;
  }
  return {};
}

void BM_TileAtIndex(benchmark::State& state) {
  Board board;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gamecore::HexGridRegistry::TileAt(board.lookups[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TileAtIndex);

void BM_TileAtLinearScan(benchmark::State& state) {
  Board board;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ScanTileAt(board.lookups[i++ & 4095]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TileAtLinearScan);

}  // namespace

BENCHMARK_MAIN();
