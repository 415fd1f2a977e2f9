// A planted race between two batches of one job, for the thread-sanitizer run: both batches
// wait until the other has started, then write the same int without a lock. The sanitizer
// reports it and the program exits with an error; without a report it exits 0. The race is
// planted in several jobs in turn, so that one schedule in which the sanitizer's history
// misses the pair does not hide it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/jobs/job_system.h"

namespace {

int PlantRace() {
  int shared = 0;
  std::atomic<int> started{0};
  engine::JobHandle job = engine::JobSystem::ScheduleParallelFor(2, 1, [&](std::size_t i) {
    ++started;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (started.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    shared += static_cast<int>(i) + 1;
  });
  job.Complete();
  return shared;
}

}  // namespace

int main() {
  constexpr int kRounds = 16;
  int sum = 0;
  for (int round = 0; round < kRounds; ++round) sum += PlantRace();
  std::printf("sum %d\n", sum);
  return 0;
}
