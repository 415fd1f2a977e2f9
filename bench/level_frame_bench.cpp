// One frame of the whole running level, headless on one core, against the 16.7 ms of a 60 Hz
// frame: the game booted as the player boots it, a generated layout of 250, 1,000 or 4,000
// tiles with networks (30 of them upgrade hosts with their attackers) started from the title
// menu, 100 creatures walking paths over the board, the session running at normal speed. The
// measured frame is the engine's whole frame: every component's hooks, coroutines, physics
// overlaps and targeting. Reported: the frame's CPU time and its share of the 60 Hz frame
// ("ratio_of_60hz", the goal being at most 0.02). A second set runs the same frames with the
// cameras switched off, so the headless renderer's recording (culling every renderer, the render
// log) is left out and what remains is the game's own logic. "boot_s" is the CPU time from the
// boot to the running level. Each case checks its own answers: the board
// holds its tiles, networks joined, every host has its attacker, every creature walked and lives,
// and the level neither ended nor lost lives.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/register_all.h"
#include "engine/audio/audio_log.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/jobs/job_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_log.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "gamecore/static_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kHosts = 30;
constexpr int kCreatures = 100;
constexpr int kBootFrameCap = 3000;
constexpr int kReadFrames = 10;
constexpr std::int32_t kLives = 20;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The generated layout: the start tile at the centre, then tiles on the cells around it ring by
// ring. Every 7th tile's sides are of the second network kind, so the board holds networks of
// both kinds; kHosts tiles spread over the board are kind 0, the upgrade hosts.
gamecore::MapLayoutRecord GeneratedLayout(int tileCount) {
  gamecore::MapLayoutRecord layout;
  layout.version = 8;
  layout.levelId = "bench-level-frame";
  layout.randomSeed = 20260101;
  layout.clearRadius = 0;
  layout.startLives = kLives;
  layout.playMode = 0;
  layout.goalType = 0;
  layout.goalTarget = 1000000000;  // never reached: the level runs on
  layout.shape.halfSize = 0;
  int radius = 0;
  while (3 * radius * (radius + 1) + 1 < tileCount) ++radius;
  const std::vector<gamecore::HexCell> cells = gamecore::HexTile::CellsWithin(0, 0, radius, false);
  const int hostStride = std::max(1, (tileCount - 1) / kHosts);
  int hosts = 0;
  for (int i = 0; i < tileCount; ++i) {
    gamecore::TileSaveRecord tile;
    tile.id = i + 1;
    tile.x = cells[static_cast<std::size_t>(i)].x;
    tile.y = cells[static_cast<std::size_t>(i)].y;
    tile.active = true;
    int sideKind = i % 7 == 0 ? 5 : 4;
    if (i == 0) {
      tile.kind = 5;
      sideKind = 3;
    } else if (hosts < kHosts && i % hostStride == 0) {
      tile.kind = 0;
      ++hosts;
    } else {
      tile.kind = 3;
    }
    tile.edges.assign(6, gamecore::EdgeRecord{sideKind, 0});
    layout.content.tiles.push_back(std::move(tile));
  }
  return layout;
}

// The game booted as the player boots it, with the generated level started from the title.
struct Game {
  explicit Game(int tileCount) {
    dataFolder = std::filesystem::temp_directory_path() / ("tarnwell-level-frame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    engine::RuntimeOptions options;
    options.dataFolder = dataFolder;
    // A scripted run: the boot's main-job driver stays idle.
    options.commandLine = {"--input"};
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>(options);
    gamecore::GameServerAddress::SetBase("");
    content::RegisterAll();
    engine::SceneManager::LoadSceneAsync(content::kBootScene);
    // One core: the fit index's job runs inline.
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);

    if (!StepUntil([] { return gamecore::FrontEndMenu::Instance() != nullptr && !DialogOpen(); })) {
      error = "the title menu did not come up";
      return;
    }
    gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
    gamecore::GameManager* manager = gamecore::GameManager::Instance();
    manager->StartCoroutine(menu->PlayFromStartRoutine(GeneratedLayout(tileCount)));
    if (!StepUntil([] {
          const gamecore::PlacementController* placement = gamecore::PlacementController::Instance();
          return placement != nullptr && placement->HeldTile.Get() != nullptr && !DialogOpen();
        })) {
      error = "the level handed out no tile";
      return;
    }
    SpawnCreatures();
    for (int i = 0; i < 3; ++i) runtime->StepFrame(kFrame);
  }
  ~Game() {
    runtime.reset();
    engine::StaticReset::ResetAll();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Steps frames until done says so, confirming any message (the offline notice, the intro).
  template <class Done>
  bool StepUntil(Done done) {
    int openFor = 0;
    for (int frame = 0; frame < kBootFrameCap; ++frame) {
      // A message is confirmed once it has been shown a few frames, as a reader would.
      gamecore::MessageDialog* dialog = gamecore::MessageDialog::Instance();
      openFor = dialog != nullptr && dialog->IsOpen() ? openFor + 1 : 0;
      if (openFor > kReadFrames) {
        dialog->OnFirstButton();
        openFor = 0;
      }
      if (done()) return true;
      runtime->StepFrame(kFrame);
      // The logs a host reads are emptied as it goes, so a large board's boot stays bounded.
      engine::AudioLog::Clear();
      engine::RenderLog::Reset();
    }
    return false;
  }

  static bool DialogOpen() {
    const gamecore::MessageDialog* dialog = gamecore::MessageDialog::Instance();
    return dialog != nullptr && dialog->IsOpen();
  }

  // Creatures on long zigzag paths over the board, tracked by the session like a wave's.
  void SpawnCreatures() {
    gamecore::SessionController* session = gamecore::SessionController::Instance();
    const engine::PrefabRef prefab = engine::PrefabRegistry::Find(content::kFeatureCreaturePrefab);
    const auto tiles = gamecore::HexGridRegistry::GetTiles();
    float extent = 0.0f;
    for (const auto& ref : tiles) {
      if (const gamecore::HexTile* tile = ref.Get()) {
        extent = std::max(extent, std::abs(gamecore::HexGridRegistry::CellToWorld(tile->Cell()).x));
      }
    }
    extent = std::max(extent, 20.0f);
    for (int i = 0; i < kCreatures; ++i) {
      engine::GameObject* object = engine::Instantiate(prefab);
      auto* creature = object->GetComponent<gamecore::Creature>();
      const float z = -extent + 2.0f * extent * static_cast<float>(i) / kCreatures;
      std::vector<engine::Vector3> path;
      for (int leg = 0; leg < 12; ++leg) {
        const float x = leg % 2 == 0 ? -extent : extent;
        path.push_back({x, 0.0f, z});
      }
      // The end lies off the zigzag: a walker counts as arrived within a unit of its last point,
      // so an end on a turning point would take the creature off the board at its first turn.
      path.push_back({0.0f, 0.0f, z + 4.0f * extent});
      object->GetTransform().SetPosition(path.front());
      creature->SetHitPoints(1e12);
      creature->SetPath(path);
      if (session != nullptr) session->RegisterCreature(*creature);
      creatures.emplace_back(creature);
      starts.push_back(path.front());
    }
  }

  // A creature past half its path walks it again from the start, so a run of any length keeps
  // all of them on the board and none reaches the end (which would cost lives).
  void RewindWalkers() {
    for (const auto& ref : creatures) {
      const gamecore::Creature* creature = ref.Get();
      gamecore::SmoothLookAt* walker = creature != nullptr ? creature->movement.Get() : nullptr;
      if (walker == nullptr || walker->DistanceTravelled() < 0.5f * walker->PathLength) continue;
      walker->ResetProgress();
      walker->MoveToProgress(0.0f);
      ++rewinds;
    }
  }

  // Empty when every check holds, else what failed.
  std::string Check(int tileCount) const {
    int tiles = 0;
    std::int32_t largestNetwork = 0;
    for (const auto& ref : gamecore::HexGridRegistry::GetTiles()) {
      const gamecore::HexTile* tile = ref.Get();
      if (tile == nullptr || !tile->IsActive()) continue;
      ++tiles;
      for (const auto& edge : tile->edges) {
        if (const gamecore::TileEdge* e = edge.Get()) largestNetwork = std::max(largestNetwork, e->networkSize);
      }
    }
    if (tiles < tileCount) return "the board lacks tiles: " + std::to_string(tiles);
    if (largestNetwork < 2) return "no network joined";
    const auto attackers = engine::FindObjectsOfType<gamecore::AttackerBase>(false);
    const auto hosts = engine::FindObjectsOfType<gamecore::UpgradeHost>(false);
    if (hosts.size() < static_cast<std::size_t>(kHosts)) return "hosts: " + std::to_string(hosts.size());
    if (attackers.size() < static_cast<std::size_t>(kHosts)) return "attackers: " + std::to_string(attackers.size());
    for (std::size_t i = 0; i < creatures.size(); ++i) {
      const gamecore::Creature* creature = creatures[i].Get();
      if (creature == nullptr || !creature->IsAlive()) return "a creature died";
      const engine::Vector3 at = creature->GetTransform().Position();
      if (at.x == starts[i].x && at.z == starts[i].z) return "a creature did not walk";
    }
    const gamecore::SessionController* session = gamecore::SessionController::Instance();
    if (session == nullptr || session->levelEnded) return "the level ended";
    const gamecore::LevelStore* store = gamecore::LevelStore::Instance();
    const gamecore::LevelRecord* record = store != nullptr ? const_cast<gamecore::LevelStore*>(store)->GetCurrent() : nullptr;
    if (record == nullptr || record->lives != kLives) return "lives were lost";
    return {};
  }

  std::filesystem::path dataFolder;
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<engine::Ref<gamecore::Creature>> creatures;
  std::vector<engine::Vector3> starts;
  std::int64_t rewinds = 0;
  std::string error;
};

void RunLevelFrames(benchmark::State& state, bool cameras) {
  const int tileCount = static_cast<int>(state.range(0));
  const double bootStart = CpuSeconds();
  Game game(tileCount);
  const double bootSeconds = CpuSeconds() - bootStart;
  if (!game.error.empty()) {
    bench::Fail(state, game.error.c_str());
    return;
  }
  if (!cameras) {
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true)) camera->SetEnabled(false);
  }
  double cpu = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // The host's part, untimed and before the frame (so the frame is always the last word): the
    // logs a host reads are emptied each frame, as the player does, and long walkers start over.
    state.PauseTiming();
    engine::AudioLog::Clear();
    engine::RenderLog::Reset();
    game.RewindWalkers();
    state.ResumeTiming();
    const double start = CpuSeconds();
    game.runtime->StepFrame(kFrame);
    cpu += CpuSeconds() - start;
    ++frames;
  }
  const std::string failed = game.Check(tileCount);
  if (!failed.empty()) {
    static std::string reason;
    reason = failed;
    bench::Fail(state, reason.c_str());
    return;
  }
  const double perFrame = cpu / static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["ratio_of_60hz"] = perFrame / kFrameBudgetSeconds;
  // The boot to the running level (title, level start, layout, networks, creatures), for how it
  // grows with the board.
  state.counters["boot_s"] = bootSeconds;
  // How often a creature was walked again from its start (0 in a short run).
  state.counters["rewinds"] = static_cast<double>(game.rewinds);
}
void BM_LevelFrame(benchmark::State& state) { RunLevelFrames(state, true); }
void BM_LevelFrameCamerasOff(benchmark::State& state) { RunLevelFrames(state, false); }
BENCHMARK(BM_LevelFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameCamerasOff)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
