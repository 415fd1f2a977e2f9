// PlacementFitIndex::Rebuild plus the first CellsForPattern (which completes the job) on a
// seeded board of 5,000 placed tiles with holes, so that most scheduled cells are empty and
// evaluated: the job on the worker threads against the same job run inline on the main thread,
// in the same run. After each benchmark's timed loop the cell sets of all 14 patterns are
// checked against the sets of a reference inline run; unequal sets fail the program.
//
// BM_FitIndexRebuildInline and BM_FitIndexRebuildThreaded time each mode on its own. The
// paired benchmark alternates the two in every iteration, so that both see the same load on
// a shared machine, and reports their times ("inlineMs", "threadedMs", the fastest iteration
// of each), the ratio inline / threaded of those ("ratio") and the goal 0.75 x threads
// ("goal"), where "threads" is the job system's concurrency.
//
// Beside them, in the same iterations, the paired benchmark times two jobs of about the
// rebuild's inline length, 5,000 items in batches of four, inline and threaded: what a job of
// that length gains from the job system's threads on this machine (a virtual machine's cores
// are often shared). One is pure arithmetic in registers ("ceilingRatio"; "ofCeiling" is the
// rebuild's ratio over it); the other is shaped like the evaluation, a few reads of a small
// table that stays in each core's cache and branchy tests on them ("lookupCeilingRatio",
// "ofLookupCeiling"). Both jobs' results are checked against the inline ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_checks.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/jobs/job_system.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/static_state.h"

namespace {

constexpr int kSide = 100;   // 100 x 100 cells
constexpr int kTiles = 5000;  // half of them hold a tile

using CellSets = std::vector<std::set<std::pair<int, int>>>;

gamecore::HexTile* MakeTile(gamecore::HexCell cell, const std::array<int, 6>& kinds, float yaw) {
  engine::GameObject* object = engine::GameObject::Create("Tile");
  object->SetActive(false);
  auto* tile = object->AddComponent<gamecore::HexTile>();
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* side = engine::GameObject::Create("Edge", object);
    const int kind = kinds[static_cast<std::size_t>(i)];
    gamecore::TileEdge* edge = kind == 4   ? side->AddComponent<gamecore::Kind4Edge>()
                               : kind == 5 ? side->AddComponent<gamecore::Kind5Edge>()
                               : kind == 6 ? static_cast<gamecore::TileEdge*>(side->AddComponent<gamecore::Kind6Edge>())
                                           : side->AddComponent<gamecore::TileEdge>();
    edge->kind = kind;
  }
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  tile->SetCell(cell);
  object->SetActive(true);
  tile->CacheRotationOnEdges();
  tile->SetActive(true);
  return tile;
}

struct Board {
  Board() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    auto* map = engine::GameObject::Create("Map")->AddComponent<gamecore::MapManager>();
    map->minX = 0;
    map->maxX = kSide - 1;
    map->minY = 0;
    map->maxY = kSide - 1;
    gamecore::XorShiftRandom::Seed(5000);
    const int kindTable[] = {1, 1, 2, 2, 3, 4, 5, 6, 0, 7};
    int placed = 0;
    for (int y = 0; y < kSide && placed < kTiles; ++y) {
      for (int x = 0; x < kSide && placed < kTiles; ++x) {
        if (gamecore::XorShiftRandom::Range(2) != 0) continue;
        std::array<int, 6> kinds{};
        for (int& k : kinds) k = kindTable[gamecore::XorShiftRandom::Range(10)];
        gamecore::HexTile* tile = MakeTile({x, y}, kinds, 60.0f * static_cast<float>(gamecore::XorShiftRandom::Range(6)));
        if (gamecore::XorShiftRandom::Range(2) == 0) tile->groups.committedGroup = {tile};
        ++placed;
      }
    }
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    reference = RebuildAndRead();
  }

  // Rebuild, the first read (which completes the job), then every pattern's cells.
  static CellSets RebuildAndRead() {
    gamecore::PlacementFitIndex::Rebuild();
    gamecore::PlacementFitIndex::Kinds first{1, 2, 2, 2, 2, 2};
    benchmark::DoNotOptimize(gamecore::PlacementFitIndex::CellsForPattern(first));
    CellSets sets;
    for (std::size_t i = 0; i < 14; ++i) {
      gamecore::PlacementFitIndex::Kinds kinds = gamecore::PlacementFitIndex::Patterns()[i].kinds;
      std::set<std::pair<int, int>> set;
      for (const gamecore::HexCell cell : gamecore::PlacementFitIndex::CellsForPattern(kinds)) set.emplace(cell.x, cell.y);
      sets.push_back(std::move(set));
    }
    return sets;
  }

  std::unique_ptr<engine::Runtime> runtime;
  CellSets reference;
};

Board& TheBoard() {
  static Board board;
  return board;
}

void Run(benchmark::State& state, engine::JobSystem::Mode mode) {
  Board& board = TheBoard();
  engine::JobSystem::SetMode(mode);
  for (auto _ : state) {
    gamecore::PlacementFitIndex::Rebuild();
    gamecore::PlacementFitIndex::Kinds first{1, 2, 2, 2, 2, 2};
    benchmark::DoNotOptimize(gamecore::PlacementFitIndex::CellsForPattern(first));
  }
  if (Board::RebuildAndRead() != board.reference) bench::Fail(state, "the cell sets differ from the inline reference");
  std::size_t listed = 0;
  for (const auto& set : board.reference) listed += set.size();
  state.counters["listedCells"] = static_cast<double>(listed);
  state.counters["threads"] = static_cast<double>(engine::JobSystem::Concurrency());
  engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
}

// One rebuild and first read in the given mode; its wall time in milliseconds.
double TimedRebuild(engine::JobSystem::Mode mode) {
  engine::JobSystem::SetMode(mode);
  const auto start = std::chrono::steady_clock::now();
  gamecore::PlacementFitIndex::Rebuild();
  gamecore::PlacementFitIndex::Kinds first{1, 2, 2, 2, 2, 2};
  benchmark::DoNotOptimize(gamecore::PlacementFitIndex::CellsForPattern(first));
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The arithmetic job: item i's value after a fixed number of xorshift rounds.
constexpr std::size_t kCeilingItems = 5000;
constexpr int kCeilingRounds = 1300;

std::uint64_t CeilingItem(std::size_t i) {
  std::uint64_t x = 0x9E3779B97F4A7C15ull ^ (i + 1);
  std::uint64_t sum = 0;
  for (int r = 0; r < kCeilingRounds; ++r) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    sum += x;
  }
  return sum;
}

// The lookup job's table: about the size of the rebuild's cell table, filled once.
constexpr std::size_t kLookupTableSize = 64 * 1024;

const std::vector<std::uint8_t>& LookupTable() {
  static const std::vector<std::uint8_t> table = [] {
    std::vector<std::uint8_t> bytes(kLookupTableSize);
    std::uint32_t x = 2463534242u;
    for (std::uint8_t& b : bytes) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<std::uint8_t>(x);
    }
    return bytes;
  }();
  return table;
}

// The lookup job: item i reads seven bytes of the table (a cell and its six neighbours) and
// tests 14 patterns in six rotations on their bits, four times.
constexpr int kLookupRounds = 4;

std::uint64_t LookupItem(std::size_t i) {
  const std::vector<std::uint8_t>& table = LookupTable();
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
  std::uint64_t fits = 0;
  for (int round = 0; round < kLookupRounds; ++round) {
    std::array<std::uint8_t, 7> read{};
    for (std::uint8_t& v : read) {
      h = h * 1103515245u + 12345u;
      v = table[(h >> 8) & (kLookupTableSize - 1)];
    }
    for (int p = 0; p < 14; ++p) {
      for (int r = 0; r < 6; ++r) {
        bool accepted = true;
        for (int j = 0; j < 6 && accepted; ++j) {
          const int k = (p + r + j) % 3;
          if ((read[static_cast<std::size_t>(j)] >> k & 1) == 0 && (p & 1) != 0) accepted = false;
        }
        fits += accepted ? 1 : 0;
      }
    }
  }
  return fits;
}

// One ceiling job, timed inline and threaded: the best time of each mode and the values each
// mode gave.
struct Ceiling {
  using Item = std::uint64_t (*)(std::size_t);

  explicit Ceiling(Item item)
      : item(item), expected(kCeilingItems), inlineValues(kCeilingItems), threadedValues(kCeilingItems) {
    for (std::size_t i = 0; i < kCeilingItems; ++i) expected[i] = item(i);
  }
  // One job in each mode.
  void Time() {
    bestInline = std::min(bestInline, Timed(engine::JobSystem::Mode::Inline, inlineValues));
    bestThreaded = std::min(bestThreaded, Timed(engine::JobSystem::Mode::Threaded, threadedValues));
  }
  // One job of item(i) for every item into out; its wall time in milliseconds.
  double Timed(engine::JobSystem::Mode mode, std::vector<std::uint64_t>& out) const {
    engine::JobSystem::SetMode(mode);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t* values = out.data();
    const Item f = item;
    engine::JobSystem::ScheduleParallelFor(kCeilingItems, 4, [values, f](std::size_t i) { values[i] = f(i); }).Complete();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
  }
  bool Right() const { return inlineValues == expected && threadedValues == expected; }
  double Ratio() const { return bestInline / bestThreaded; }

  Item item;
  std::vector<std::uint64_t> expected;
  std::vector<std::uint64_t> inlineValues;
  std::vector<std::uint64_t> threadedValues;
  double bestInline = std::numeric_limits<double>::infinity();
  double bestThreaded = std::numeric_limits<double>::infinity();
};

void BM_FitIndexRebuildPaired(benchmark::State& state) {
  Board& board = TheBoard();
  double bestInline = std::numeric_limits<double>::infinity();
  double bestThreaded = std::numeric_limits<double>::infinity();
  Ceiling arithmetic(CeilingItem);
  Ceiling lookup(LookupItem);
  for (auto _ : state) {
    bestInline = std::min(bestInline, TimedRebuild(engine::JobSystem::Mode::Inline));
    bestThreaded = std::min(bestThreaded, TimedRebuild(engine::JobSystem::Mode::Threaded));
    arithmetic.Time();
    lookup.Time();
  }
  if (!arithmetic.Right()) bench::Fail(state, "the arithmetic job's values differ");
  if (!lookup.Right()) bench::Fail(state, "the lookup job's values differ");
  for (const auto mode : {engine::JobSystem::Mode::Inline, engine::JobSystem::Mode::Threaded}) {
    engine::JobSystem::SetMode(mode);
    if (Board::RebuildAndRead() != board.reference) bench::Fail(state, "the cell sets differ from the inline reference");
  }
  engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
  const double threads = static_cast<double>(engine::JobSystem::Concurrency());
  const double ratio = bestInline / bestThreaded;
  state.counters["inlineMs"] = bestInline;
  state.counters["threadedMs"] = bestThreaded;
  state.counters["ratio"] = ratio;
  state.counters["goal"] = 0.75 * threads;
  state.counters["ceilingInlineMs"] = arithmetic.bestInline;
  state.counters["ceilingThreadedMs"] = arithmetic.bestThreaded;
  state.counters["ceilingRatio"] = arithmetic.Ratio();
  state.counters["ofCeiling"] = ratio / arithmetic.Ratio();
  state.counters["lookupCeilingInlineMs"] = lookup.bestInline;
  state.counters["lookupCeilingThreadedMs"] = lookup.bestThreaded;
  state.counters["lookupCeilingRatio"] = lookup.Ratio();
  state.counters["ofLookupCeiling"] = ratio / lookup.Ratio();
  state.counters["threads"] = threads;
}
BENCHMARK(BM_FitIndexRebuildPaired)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FitIndexRebuildInline(benchmark::State& state) { Run(state, engine::JobSystem::Mode::Inline); }
BENCHMARK(BM_FitIndexRebuildInline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FitIndexRebuildThreaded(benchmark::State& state) { Run(state, engine::JobSystem::Mode::Threaded); }
BENCHMARK(BM_FitIndexRebuildThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
