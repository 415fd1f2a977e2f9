// HexGridRegistry::TileAt on a board of 5,000 tiles: the cell index against two plain baselines
// measured in the same run over the same lookups (hits in random order plus one miss in eight):
// - the linear scan of the tile list under a lock, reading each tile's cell;
// - the linear scan of a plain array of the cells, in list order.
// The board holds what the index must get right: some cells carry two tiles (the first in
// registration order answers) and some carry a destroyed tile left in the list (which TileAt
// may return). Every lookup of every benchmark is checked against the answers the plain scan
// gives, and a wrong answer fails the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/static_state.h"
#include "bench/bench_checks.h"

namespace {

constexpr int kSide = 71;  // 71 x 71 cells hold the 5,000 tiles
constexpr int kTiles = 5000;
constexpr std::size_t kLookups = 4096;


gamecore::HexCell CellOf(int n) { return {n % kSide - kSide / 2, n / kSide - kSide / 2}; }

struct Board {
  Board() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    std::vector<gamecore::HexTile*> placed;
    auto place = [&](gamecore::HexCell cell) {
      auto* object = engine::GameObject::Create("Tile");
      object->SetActive(false);
      auto* tile = object->AddComponent<gamecore::HexTile>();
      tile->SetCell(cell);
      object->SetActive(true);
      recorded[tile->Id()] = cell;
      placed.push_back(tile);
      return tile;
    };
    for (int i = 0; i < kTiles; ++i) place(CellOf(i));
    // A second tile on one cell in a hundred: the first one answers.
    for (int i = 0; i < kTiles; i += 100) place(CellOf(i));
    // A destroyed tile left in the list on one cell in fifty: listed twice, then destroyed,
    // which takes out only its first entry.
    for (int i = 25; i < kTiles; i += 50) {
      gamecore::HexGridRegistry::RegisterTile(placed[static_cast<std::size_t>(i)]);
      runtime->DestroyImmediate(&placed[static_cast<std::size_t>(i)]->GetGameObject());
    }
    // The plain array: the cells of the tile list, in list order.
    std::size_t destroyed = 0;
    for (const auto& tile : gamecore::HexGridRegistry::GetTiles()) {
      tiles.push_back(tile);
      cells.push_back(recorded.at(tile.Id()));
      destroyed += !tile.IsAlive();
    }
    if (destroyed != kTiles / 50 || tiles.size() != kTiles + kTiles / 100) {
      std::fprintf(stderr, "the board is not the one described: %zu entries, %zu destroyed\n", tiles.size(), destroyed);
      bench::Failed() = true;
    }
    std::mt19937 random(5000);
    for (std::size_t i = 0; i < kLookups; ++i) {
      const int n = static_cast<int>(random() % kTiles);
      lookups.push_back(i % 8 == 7 ? gamecore::HexCell{10000, static_cast<int>(i)} : CellOf(n));
      expected.push_back(ArrayScan(lookups.back()).Id());
    }
  }
  ~Board() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }

  engine::Ref<gamecore::HexTile> ArrayScan(gamecore::HexCell cell) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] == cell) return tiles[i];
    }
    return {};
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::unordered_map<engine::ObjectId, gamecore::HexCell, engine::ObjectIdHash> recorded;
  std::vector<engine::Ref<gamecore::HexTile>> tiles;
  std::vector<gamecore::HexCell> cells;
  std::vector<gamecore::HexCell> lookups;
  std::vector<engine::ObjectId> expected;
};

// The lookup as a plain scan of the tile list under a lock: the first entry in list order on
// the cell. A destroyed entry's cell cannot be read from the tile any more; the board's record
// stands in for it.
std::mutex scanLock;
engine::Ref<gamecore::HexTile> ScanTileAt(const Board& board, gamecore::HexCell cell) {
  std::lock_guard guard(scanLock);
  for (const auto& tile : gamecore::HexGridRegistry::GetTiles()) {
    const gamecore::HexTile* t = tile.Get();
    if ((t != nullptr ? t->Cell() : board.recorded.at(tile.Id())) == cell) return tile;
  }
  return {};
}

template <class Lookup>
void Run(benchmark::State& state, const Board& board, Lookup lookup) {
  std::size_t i = 0;
  std::size_t wrong = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & (kLookups - 1);
    const engine::Ref<gamecore::HexTile> answer = lookup(board.lookups[k]);
    wrong += answer.Id() != board.expected[k];
  }
  if (wrong != 0) {
    bench::Failed() = true;
    state.SkipWithError("an answer differs from the plain scan's");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TileAtIndex(benchmark::State& state) {
  Board board;
  Run(state, board, [](gamecore::HexCell cell) { return gamecore::HexGridRegistry::TileAt(cell); });
}
BENCHMARK(BM_TileAtIndex);

void BM_TileAtLinearScan(benchmark::State& state) {
  Board board;
  Run(state, board, [&](gamecore::HexCell cell) { return ScanTileAt(board, cell); });
}
BENCHMARK(BM_TileAtLinearScan);

void BM_TileAtPlainCellArrayScan(benchmark::State& state) {
  Board board;
  Run(state, board, [&](gamecore::HexCell cell) { return board.ArrayScan(cell); });
}
BENCHMARK(BM_TileAtPlainCellArrayScan);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
