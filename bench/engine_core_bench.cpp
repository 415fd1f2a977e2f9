// Engine overheads against plain baselines measured in the same run:
// - a frame of 10,000 components with an empty Update against a loop of 10,000 virtual calls;
// - one raise to 10 listeners against 10 direct calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/events/event.h"

namespace {

constexpr int kComponents = 10000;

class Empty : public engine::Component {
 protected:
  void Update() override {}
};

struct Base {
  virtual ~Base() = default;
  virtual void Update() = 0;
};
struct Derived : Base {
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  engine::StaticReset::RegisterEngine();
  engine::StaticReset::ResetAll();
  engine::Runtime runtime;
  for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("c")->AddComponent<Empty>();
  runtime.StepFrame(1.0 / 60.0);  // Starts
  for (auto _ : state) runtime.StepFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameOfEmptyUpdates);

void BM_BaselineVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<Derived>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BaselineVirtualCalls);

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

}  // namespace

BENCHMARK_MAIN();
