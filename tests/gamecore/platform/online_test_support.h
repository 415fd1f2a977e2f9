// Helpers of the online-service tests: stepping frames while real HTTP transfers run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/runtime_fixture.h"

namespace gamecore::testing {

// Steps frames of dt, giving the transfers a moment of wall time per frame, until done holds
// (false after 20 s of wall time).
inline bool StepWhileTransferring(engine::testing::RuntimeHarness& harness, const std::function<bool()>& done,
                                  double dt = 0.1) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    harness.StepFrames(1, dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace gamecore::testing
