// Building a half-size-25 board: the level-start generation against loading the same board from
// its export, each in a fresh world in the same run. Reported per board: the total CPU time of
// the frames that build it and the longest of those frames; the load's counters also give the
// ratios against the generation. The load's own export must give back the generated board (the
// same objects, tiles and marker cells as sets), or the program fails.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/bench_checks.h"
#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/static_state.h"

namespace {

constexpr int kHalfSize = 25;
constexpr double kFrame = 1.0 / 60.0;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A level scene's board services in a fresh runtime.
struct World {
  World() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    content::RegisterAll();
    engine::GameObject::Create("Session")->AddComponent<gamecore::SessionController>();
    auto* levels = engine::GameObject::Create("Levels")->AddComponent<gamecore::LevelStore>();
    levels->records.assign(1, gamecore::LevelRecord{});
    levels->currentIndex = 0;
    auto* factory = engine::GameObject::Create("Factory")->AddComponent<gamecore::TileFactory>();
    content::ConfigureTileFactory(*factory);
    map = engine::GameObject::Create("Map")->AddComponent<gamecore::MapManager>();
    content::ConfigureMapManager(*map);
    gamecore::XorShiftRandom::SetState(20260101u);
  }
  ~World() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The layout's shape; set once the level store has started (its start reads the slots).
  static void ConfigureLayout() {
    gamecore::LevelRecord* record = gamecore::LevelStore::Instance()->GetCurrent();
    gamecore::MapShape& shape = record->layout.shape;
    shape.halfSize = kHalfSize;
    shape.setupD = {gamecore::ObjectGroupSpec{{2, 20, 6}, 1, {100, 80, 60}},
                    gamecore::ObjectGroupSpec{{2, 20, 4}, 5, {100, 50}}};
    shape.setupA = {gamecore::PowerTileSpec{{4, 20, 2}, 14}};
    shape.setupC = {gamecore::PlacementSpec{3, 20, 4}, gamecore::PlacementSpec{3, 20, 3}};
    shape.setupB = {gamecore::PlacementSpec{0, 8, 1}, gamecore::PlacementSpec{0, 16, 1}};
  }

  // Steps frames until the board is built (plus settle frames), timing each frame.
  void RunFrames(int settleFrames, double& total, double& longest) {
    int settle = settleFrames;
    for (int frame = 0; frame < 10000; ++frame) {
      if (!gamecore::MapManager::IsBusy() && settle-- <= 0) break;
      const double start = CpuSeconds();
      runtime->StepFrame(kFrame);
      const double spent = CpuSeconds() - start;
      total += spent;
      longest = std::max(longest, spent);
    }
  }

  static gamecore::BoardContent Export() {
    gamecore::BoardContent content;
    gamecore::HexGridRegistry::ExportGroups(content.groups);
    gamecore::HexGridRegistry::ExportObjects(content.objects);
    gamecore::HexGridRegistry::ExportTiles(content.tiles);
    gamecore::HexGridRegistry::ExportMarkerCells(content.markerCells);
    return content;
  }

  std::unique_ptr<engine::Runtime> runtime;
  gamecore::MapManager* map = nullptr;
};

// The start tile a layout places by hand.
void PlaceStartTile(gamecore::TileFactory& factory) {
  engine::GameObject* start = factory.SpawnTile(5);
  auto* tile = start->GetComponent<gamecore::HexTile>();
  tile->SetCell({0, 0});
  tile->SyncTransformToCell();
}

struct Figures {
  double total = 0.0;
  double longest = 0.0;
  int runs = 0;
};

Figures& GenerateFigures() {
  static Figures figures;
  return figures;
}

gamecore::BoardContent& GeneratedBoard() {
  static gamecore::BoardContent board;
  return board;
}

using ObjectKey = std::tuple<int, int, int, int>;
using CellKey = std::pair<int, int>;

std::vector<ObjectKey> ObjectSet(const gamecore::BoardContent& content) {
  std::vector<ObjectKey> set;
  for (const auto& o : content.objects) set.emplace_back(o.x, o.y, o.kind, o.variant);
  std::sort(set.begin(), set.end());
  return set;
}

std::vector<CellKey> TileSet(const gamecore::BoardContent& content) {
  std::vector<CellKey> set;
  for (const auto& t : content.tiles) set.emplace_back(t.x, t.y);
  std::sort(set.begin(), set.end());
  return set;
}

std::vector<CellKey> MarkerSet(const gamecore::BoardContent& content) {
  std::vector<CellKey> set;
  for (const auto& c : content.markerCells) set.emplace_back(c.x, c.y);
  std::sort(set.begin(), set.end());
  return set;
}

// Every registered group of the generated board comes back; the filler's group is not
// registered, so its members come back in a new group of their own.
bool KeepsGroups(const gamecore::BoardContent& loaded, const gamecore::BoardContent& generated) {
  return std::all_of(generated.groups.begin(), generated.groups.end(), [&](const gamecore::GroupRecord& g) {
    return std::find(loaded.groups.begin(), loaded.groups.end(), g) != loaded.groups.end();
  });
}

void BM_GenerateBoard(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    PlaceStartTile(*gamecore::TileFactory::Instance());
    world->runtime->StepFrame(kFrame);
    World::ConfigureLayout();
    state.ResumeTiming();
    world->map->BeginLevel();
    world->RunFrames(0, figures.total, figures.longest);
    state.PauseTiming();
    if (figures.runs++ == 0) GeneratedBoard() = World::Export();
    world.reset();
    state.ResumeTiming();
  }
  if (GeneratedBoard().objects.size() < static_cast<std::size_t>((2 * kHalfSize + 1) * (2 * kHalfSize + 1) - 1)) {
    bench::Fail(state, "the generated board does not fill its square");
  }
  state.counters["total_ms"] = figures.total / figures.runs * 1e3;
  state.counters["longest_frame_ms"] = figures.longest * 1e3;
  GenerateFigures() = figures;
}
BENCHMARK(BM_GenerateBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadBoardContent(benchmark::State& state) {
  if (GeneratedBoard().objects.empty()) {
    bench::Fail(state, "run the generation first");
    return;
  }
  Figures figures;
  gamecore::BoardContent loaded;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    world->runtime->StepFrame(kFrame);
    const gamecore::BoardContent content = GeneratedBoard();
    state.ResumeTiming();
    const double start = CpuSeconds();
    world->map->LoadBoardContent(content);
    const double spent = CpuSeconds() - start;
    figures.total += spent;
    figures.longest = std::max(figures.longest, spent);
    world->RunFrames(3, figures.total, figures.longest);  // the relink two frames later
    state.PauseTiming();
    if (figures.runs++ == 0) loaded = World::Export();
    world.reset();
    state.ResumeTiming();
  }
  const gamecore::BoardContent& generated = GeneratedBoard();
  if (ObjectSet(loaded) != ObjectSet(generated) || TileSet(loaded) != TileSet(generated) ||
      MarkerSet(loaded) != MarkerSet(generated) || !KeepsGroups(loaded, generated)) {
    bench::Fail(state, "the loaded board differs from the generated one");
    return;
  }
  const Figures& generate = GenerateFigures();
  state.counters["total_ms"] = figures.total / figures.runs * 1e3;
  state.counters["longest_frame_ms"] = figures.longest * 1e3;
  state.counters["total_vs_generate"] = (figures.total / figures.runs) / (generate.total / generate.runs);
  state.counters["longest_vs_generate"] = figures.longest / generate.longest;
}
BENCHMARK(BM_LoadBoardContent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
