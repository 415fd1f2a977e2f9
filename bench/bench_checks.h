// What every benchmark program shares: a benchmark that finds its own answers wrong marks the
// run failed, and the program's main runs the benchmarks and exits 1 after such a run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

inline bool& Failed() {
  static bool failed = false;
  return failed;
}

// Marks the run failed and stops the benchmark with the reason.
inline void Fail(benchmark::State& state, const char* what) {
  Failed() = true;
  state.SkipWithError(what);
}

// Runs the benchmarks named on the command line; 1 for unknown arguments or a failed check.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Failed()) std::fprintf(stderr, "a benchmark's own check failed\n");
  return Failed() ? 1 : 0;
}

}  // namespace bench
