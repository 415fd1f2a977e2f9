// Frames of 100 and 300 walking creatures, each loaded with growth (30 upgrade hosts on the
// board), a burn and a slow, against the same creatures bare, measured in the same run. Each
// benchmark checks its own outcome: every creature still walks, the loaded ones have burnt and
// were slowed, and the growth disabled the attackers of the hosts within its reach.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_checks.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/burn_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "gamecore/static_state.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;
constexpr int kHosts = 30;
// Far more than the burn is meant to take off in a run: AllWalking needs every creature alive at
// the end, and the timed loop uses the creature pointers without a null test.
constexpr double kHitPoints = 1e9;

struct Level {
  // Static state is registered and reset before the runtime exists, and the objects are created
  // after it, so each run starts from the same empty world.
  Level(int creatures, bool loaded) {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    engine::GameObject::Create("GameManager")->AddComponent<gamecore::GameManager>();
    for (int h = 0; h < kHosts; ++h) {
      engine::GameObject* object = engine::GameObject::Create("Host");
      // Hosts along the path every 40 units: a creature has one or two within reach.
      object->GetTransform().SetPosition({40.0f * static_cast<float>(h), 0.0f, 20.0f});
      auto* host = object->AddComponent<gamecore::UpgradeHost>();
      auto* mount = object->AddComponent<gamecore::AttackerMount>();
      auto* attacker = object->AddComponent<gamecore::Attacker>();
      attacker->owner = host;
      mount->attacker = attacker;
      host->mount = mount;
      attackers.push_back(attacker);
    }
    for (int i = 0; i < creatures; ++i) {
      // Creatures share the hosts' 40-unit spacing, so each starts 20 units from a host: creature
      // 31 gets x = 40, opposite host 1. With 100 creatures, hosts 0 to 9 get four each and the
      // others three, so no host is left without one.
      const float x = static_cast<float>(i % kHosts) * 40.0f;
      engine::GameObject* object = engine::GameObject::Create("Creature");
      object->GetTransform().SetPosition({x, 0.0f, 0.0f});
      object->AddComponent<gamecore::SmoothLookAt>();
      auto* creature = object->AddComponent<gamecore::Creature>();
      creature->body = engine::GameObject::Create("Body", object);
      creature->SetHitPoints(kHitPoints);
      creature->SetPath({{x, 0.0f, 0.0f}, {x + 1e6f, 0.0f, 0.0f}});
      if (loaded) creature->AddEffect(std::make_unique<gamecore::GrowthEffect>(30.0f));
      // The parameter hides the member of the same name, hence this->.
      this->creatures.emplace_back(creature);
    }
    // One frame runs here so that first-frame work stays out of the timed loop.
    runtime->StepFrame(kFrame);
  }
  ~Level() {
    // The runtime goes before the static reset, the reverse of the order in which the constructor
    // set them up.
    runtime.reset();
    engine::StaticReset::ResetAll();
  }

  bool AllWalking() const {
    for (const auto& ref : creatures) {
      const gamecore::Creature* creature = ref.Get();
      if (creature == nullptr || creature->movement->distance <= 0.0f) return false;
    }
    return true;
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::vector<engine::Ref<gamecore::Creature>> creatures;
  std::vector<gamecore::AttackerBase*> attackers;
};

void Frames(benchmark::State& state, bool loaded) {
  Level level(static_cast<int>(state.range(0)), loaded);
  // One host serves as the source of every slow, wherever the creature stands.
  gamecore::UpgradeHost& slowing = *level.attackers[0]->GetOwner();
  bool burnt = true;
  bool slowed = true;
  for (auto _ : state) {
    // An effect that has run out is started again before the next step, so each timed frame begins
    // with both running. These checks and restarts are part of the measured time.
    if (loaded) {
      for (const auto& ref : level.creatures) {
        gamecore::Creature* creature = ref.Get();
        auto* burn = creature->GetTimedEffect<gamecore::BurnEffect>();
        if (!burn->IsRunning()) burn->Start(0);
        auto* slow = creature->GetTimedEffect<gamecore::SlowEffect>();
        if (!slow->IsRunning()) slow->Apply(0, slowing);
      }
    }
    level.runtime->StepFrame(kFrame);
  }
  if (loaded) {
    for (const auto& ref : level.creatures) {
      const gamecore::Creature* creature = ref.Get();
      burnt = burnt && creature != nullptr && creature->hitPoints < kHitPoints;
      // Lost hit points add up over the run, but the speed is read once, so the slow must still
      // hold after the last frame.
      slowed = slowed && creature != nullptr && creature->speed < gamecore::Creature::kStartSpeed;
    }
  }
  bool disabled = true;
  for (const gamecore::AttackerBase* attacker : level.attackers) disabled = disabled && attacker->disableTimer > 0.0f;
  if (!level.AllWalking()) bench::Fail(state, "a creature stopped walking");
  if (loaded && !(burnt && slowed)) bench::Fail(state, "a loaded creature was not burnt or not slowed");
  // The flag stays true only if all 30 timers are above zero. A loaded run needs that, while a
  // bare run needs at least one timer at zero or below.
  if (loaded != disabled) bench::Fail(state, "the growth's reach disabled the wrong attackers");
  // An item is one creature in one frame: 1,000 frames of 300 creatures count as 300,000, which
  // makes the two sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CreatureFramesBare(benchmark::State& state) { Frames(state, false); }
void BM_CreatureFramesGrowthBurnSlow(benchmark::State& state) { Frames(state, true); }

}  // namespace

BENCHMARK(BM_CreatureFramesBare)->Arg(100)->Arg(300);
BENCHMARK(BM_CreatureFramesGrowthBurnSlow)->Arg(100)->Arg(300);

// A failed check reaches the exit code only through RunBenchmarks, which reads the flag that Fail
// sets.
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
