// Engine overheads against plain baselines measured in the same run:
// - a frame of 10,000 components that each override Update, against a loop of 10,000 virtual
//   calls;
// - a frame of 10,000 components of which one in ten overrides Update and one in fifty
//   LateUpdate, against a loop over only those overriding components;
// - one raise to 10 listeners against 10 direct calls;
// - the overlap pass over 2,000 colliders spread over a board (one in ten a trigger), against a
//   plain loop testing every pair with the same shape rules; both must find the same pairs.
// Every frame benchmark counts the hooks that ran and fails the program when a frame ran more
// or fewer than it should.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/events/event.h"
#include "bench/bench_checks.h"
#include "tests/support/collider_touch.h"

namespace {

constexpr int kComponents = 10000;

using bench::Fail;

// Every hook counts its own calls (no shared counter, so the count adds no dependency chain to
// either side), summed after the run.
class Updating : public engine::Component {
 public:
  long calls = 0;

 protected:
  void Update() override { ++calls; }
};
class LateUpdating : public engine::Component {
 public:
  long calls = 0;

 protected:
  void LateUpdate() override { ++calls; }
};
class Plain : public engine::Component {};

struct Base {
  virtual ~Base() = default;
  virtual void Update() = 0;
  long calls = 0;
};
struct Derived : Base {
  void Update() override { ++calls; }
};

template <class T>
long SumCalls(const std::vector<T*>& counted) {
  long total = 0;
  for (const T* c : counted) total += c->calls;
  return total;
}

struct Frame {
  Frame() {
    engine::StaticReset::RegisterEngine();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
  }
  ~Frame() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<Updating*> updating;
  std::vector<LateUpdating*> lateUpdating;
};

// Runs frames and checks that every frame ran exactly the hooks its components override.
void RunFrames(benchmark::State& state, Frame& frame) {
  frame.runtime->StepFrame(1.0 / 60.0);  // Starts
  const long before = SumCalls(frame.updating) + SumCalls(frame.lateUpdating);
  for (auto _ : state) frame.runtime->StepFrame(1.0 / 60.0);
  const long frames = static_cast<long>(state.iterations());
  const long expected = frames * static_cast<long>(frame.updating.size() + frame.lateUpdating.size());
  if (SumCalls(frame.updating) + SumCalls(frame.lateUpdating) - before != expected) {
    Fail(state, "the frame ran a different number of hooks than its components override");
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_FrameAllOverrideUpdate(benchmark::State& state) {
  Frame frame;
  for (int i = 0; i < kComponents; ++i) {
    frame.updating.push_back(engine::GameObject::Create("c")->AddComponent<Updating>());
  }
  RunFrames(state, frame);
}
BENCHMARK(BM_FrameAllOverrideUpdate);

void BM_BaselineVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<Derived>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  long total = 0;
  for (auto& o : objects) total += o->calls;
  if (total != static_cast<long>(state.iterations()) * kComponents) Fail(state, "the loop lost calls");
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BaselineVirtualCalls);

// One in ten overrides Update, one in fifty LateUpdate; the rest override neither.
void BM_FrameRealisticMix(benchmark::State& state) {
  Frame frame;
  for (int i = 0; i < kComponents; ++i) {
    engine::GameObject* object = engine::GameObject::Create("c");
    if (i % 10 == 0) {
      frame.updating.push_back(object->AddComponent<Updating>());
    } else if (i % 50 == 5) {
      frame.lateUpdating.push_back(object->AddComponent<LateUpdating>());
    } else {
      object->AddComponent<Plain>();
    }
  }
  RunFrames(state, frame);
}
BENCHMARK(BM_FrameRealisticMix);

// The overriding hooks alone, as plain virtual calls: 1,000 for Update, then 200 for LateUpdate.
void BM_BaselineOverridingOnly(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> update;
  std::vector<std::unique_ptr<Base>> late;
  for (int i = 0; i < kComponents; ++i) {
    if (i % 10 == 0) update.push_back(std::make_unique<Derived>());
    if (i % 50 == 5) late.push_back(std::make_unique<Derived>());
  }
  for (auto _ : state) {
    for (auto& o : update) o->Update();
    for (auto& o : late) o->Update();
    benchmark::ClobberMemory();
  }
  long total = 0;
  for (auto& o : update) total += o->calls;
  for (auto& o : late) total += o->calls;
  if (total != static_cast<long>(state.iterations()) * (kComponents / 10 + kComponents / 50)) {
    Fail(state, "the loop lost calls");
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BaselineOverridingOnly);

struct Sink {
  int total = 0;
  void OnValue(int v) { total += v; }
};

void BM_RaiseToTenListeners(benchmark::State& state) {
  std::vector<Sink> sinks(10);
  engine::Event<int> event;
  for (auto& s : sinks) event.Add(engine::Event<int>::Listener::Member<&Sink::OnValue>(&s));
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sinks.data());
  }
  if (sinks[9].total != static_cast<int>(state.iterations())) Fail(state, "a listener missed raises");
}
BENCHMARK(BM_RaiseToTenListeners);

void BM_BaselineTenDirectCalls(benchmark::State& state) {
  std::vector<Sink> sinks(10);
  for (auto _ : state) {
    for (auto& s : sinks) {
      benchmark::DoNotOptimize(&s);
      s.OnValue(1);
    }
    benchmark::DoNotOptimize(sinks.data());
  }
}
BENCHMARK(BM_BaselineTenDirectCalls);

// A board of 2,000 colliders: unit boxes on a grid, one in ten a trigger sphere reaching its
// neighbours.
constexpr int kColliders = 2000;

struct Board : Frame {
  Board() {
    const int side = 45;
    for (int i = 0; i < kColliders; ++i) {
      engine::GameObject* object = engine::GameObject::Create("c");
      object->GetTransform().SetPosition({static_cast<float>(i % side) * 1.5f, 0.0f, static_cast<float>(i / side) * 1.5f});
      if (i % 10 == 0) {
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->radius = 1.2f;
        sphere->isTrigger = true;
        colliders.push_back(sphere);
      } else {
        colliders.push_back(object->AddComponent<engine::Collider>());
      }
    }
  }
  std::vector<engine::Collider*> colliders;
};

std::size_t EveryPair(const std::vector<engine::Collider*>& colliders) {
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      const engine::Collider* a = colliders[i];
      const engine::Collider* b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
      if (&a->GetGameObject() == &b->GetGameObject()) continue;
      if (engine::Physics::GetIgnoreLayerCollision(a->GetGameObject().Layer(), b->GetGameObject().Layer())) continue;
      if (tw_check::CollidersTouch(*a, *b)) ++pairs;
    }
  }
  return pairs;
}

void BM_OverlapPass(benchmark::State& state) {
  Board board;
  const std::size_t expected = EveryPair(board.colliders);
  for (auto _ : state) engine::Physics::Step();
  if (engine::Physics::OverlapCount() != expected || expected == 0) Fail(state, "the overlap pass found other pairs");
  state.SetItemsProcessed(state.iterations() * kColliders);
}
BENCHMARK(BM_OverlapPass)->Unit(benchmark::kMicrosecond);

void BM_BaselineEveryPair(benchmark::State& state) {
  Board board;
  std::size_t pairs = 0;
  for (auto _ : state) {
    pairs = EveryPair(board.colliders);
    benchmark::DoNotOptimize(pairs);
  }
  engine::Physics::Step();
  if (engine::Physics::OverlapCount() != pairs) Fail(state, "the overlap pass found other pairs");
  state.SetItemsProcessed(state.iterations() * kColliders);
}
BENCHMARK(BM_BaselineEveryPair)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
