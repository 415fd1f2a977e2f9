// A frame of attackers sorting their in-range lists (priority mode, crowd trait) against one
// linear scan per attacker for its first target, with combat off (no shots: the attackers are
// disabled). 30 attackers with 100 creatures in range, and 50 with 300. Each benchmark checks
// that the sorted list's first creature scores as high as the scan's best.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_checks.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/target_comparers.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "gamecore/static_state.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

struct Level {
  Level(int attackerCount, int creatureCount) {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    engine::GameObject::Create("GameManager")->AddComponent<gamecore::GameManager>();
    session = engine::GameObject::Create("Session")->AddComponent<gamecore::SessionController>();
    for (int i = 0; i < creatureCount; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Creature");
      // Clumps of varying size, so the crowd scores differ.
      const float x = static_cast<float>((i * 7) % 97) * 4.0f;
      object->GetTransform().SetPosition({x, 0.0f, static_cast<float>(i % 5)});
      object->AddComponent<gamecore::SmoothLookAt>();
      auto* creature = object->AddComponent<gamecore::Creature>();
      creature->body = engine::GameObject::Create("Body", object);
      creature->SetHitPoints(100.0 + i);
      session->trackedCreatures.emplace_back(creature);
    }
    for (int h = 0; h < attackerCount; ++h) {
      engine::GameObject* object = engine::GameObject::Create("Host");
      auto* host = object->AddComponent<gamecore::UpgradeHost>();
      auto* mount = object->AddComponent<gamecore::AttackerMount>();
      auto* attacker = engine::GameObject::Create("Attacker", object)->AddComponent<gamecore::Attacker>();
      attacker->owner = host;
      attacker->ResetStats();
      attacker->preferCrowds = true;
      attacker->SetTargetMode(1);
      attacker->disableTimer = 1e9f;  // combat off: the attacker never fires
      attacker->inRange = session->trackedCreatures;
      mount->attacker = attacker;
      host->mount = mount;
      host->attackers.emplace_back(attacker);
      attackers.push_back(attacker);
    }
    runtime->StepFrame(kFrame);
    // The hosts' start reset the stats and with them the comparers: the mode comes after.
    for (gamecore::Attacker* attacker : attackers) attacker->SetTargetMode(1);
  }
  ~Level() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }

  std::unique_ptr<engine::Runtime> runtime;
  gamecore::SessionController* session = nullptr;
  std::vector<gamecore::Attacker*> attackers;
};

// The best priority score over the in-range list: one pass, no sort.
const gamecore::Creature* ScanFirst(const gamecore::Attacker& attacker, const gamecore::TargetPriorityComparer& score) {
  const gamecore::Creature* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& ref : attacker.inRange) {
    const gamecore::Creature* c = ref.Get();
    if (c == nullptr || c->hitPoints <= 0.0) continue;
    const float s = score.Score(*c);
    if (best == nullptr || s > bestScore) {
      best = c;
      bestScore = s;
    }
  }
  return best;
}

void BM_SortingFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) level.runtime->StepFrame(kFrame);
  const gamecore::Attacker& a = *level.attackers.front();
  const gamecore::TargetPriorityComparer score(engine::Ref<gamecore::UpgradeHost>(a.GetOwner()),
                                               engine::Ref<gamecore::Attacker>(level.attackers.front()));
  const gamecore::Creature* best = ScanFirst(a, score);
  if (best == nullptr || a.inRange.empty() || score.Score(*a.inRange.front().Get()) + 0.001f < score.Score(*best)) {
    bench::Fail(state, "the sorted list does not start with a best-scoring creature");
  }
}

void BM_LinearScanFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<gamecore::TargetPriorityComparer> scores;
  for (gamecore::Attacker* a : level.attackers) {
    scores.emplace_back(engine::Ref<gamecore::UpgradeHost>(a->GetOwner()), engine::Ref<gamecore::Attacker>(a));
  }
  const gamecore::Creature* first = nullptr;
  for (auto _ : state) {
    for (std::size_t i = 0; i < level.attackers.size(); ++i) {
      first = ScanFirst(*level.attackers[i], scores[i]);
      benchmark::DoNotOptimize(first);
    }
  }
  if (first == nullptr) bench::Fail(state, "the scan found no first target");
}

BENCHMARK(BM_SortingFrame)->Args({30, 100})->Args({50, 300})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScanFrame)->Args({30, 100})->Args({50, 300})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
