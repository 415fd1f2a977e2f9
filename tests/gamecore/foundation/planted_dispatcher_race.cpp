// A planted race between the dispatcher's worker and the main thread, for the thread-sanitizer
// run: a background callback and the main thread each wait until the other has started, then
// write the same int without a lock. The sanitizer must report it through the dispatcher's
// queue back-end (the program then exits with an error); without a report it exits 0. Planted
// several times, so that one schedule the sanitizer's history misses does not hide it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/static_state.h"

namespace {

struct Plant {
  int shared = 0;
  std::atomic<int> started{0};
  std::atomic<bool> done{false};
};

void AwaitBoth(const Plant& plant) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (plant.started.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

int main() {
  engine::StaticReset::RegisterEngine();
  gamecore::RegisterStaticState();
  engine::StaticReset::ResetAll();
  int sum = 0;
  {
    engine::Runtime runtime;
    auto* dispatcher = engine::GameObject::Create("dispatcher")->AddComponent<gamecore::ThreadDispatcher>();
    for (int round = 0; round < 8; ++round) {
      auto plant = std::make_shared<Plant>();
      dispatcher->EnqueueBackground([plant] {
        ++plant->started;
        AwaitBoth(*plant);
        plant->shared += 1;
        plant->done.store(true);
      });
      ++plant->started;
      AwaitBoth(*plant);
      plant->shared += 2;
      while (!plant->done.load()) std::this_thread::yield();
      sum += plant->shared;
    }
  }
  engine::StaticReset::ResetAll();
  std::printf("sum %d\n", sum);
  return 0;
}
