// One frame's input step (host events into a full keyboard, a mouse and one pad, then the
// InputState step as the game manager drives it) against an empty frame, in the same run, and
// the queries the game makes each frame: the input-mode detector runs its rules inside the frame
// step (after the InputState step, as the game manager calls it), and a round of a gameplay screen's button, key, mouse and stick
// reads follows the step. A replaced global operator new counts heap
// allocations: per frame step and per round of queries, both must be zero once warm, or the
// program fails.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/core/game_object.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_state.h"
#include "gamecore/static_state.h"
#include "bench/bench_checks.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// GCC sees the malloc inside the replaced operator new and takes the free in delete for a
// mismatch; they are a matched pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr double kDt = 1.0 / 60.0;

void ResetStatics() {
  engine::StaticReset::RegisterEngine();
  gamecore::RegisterStaticState();
  engine::StaticReset::ResetAll();
}

// The reads a board screen makes each frame: buttons, keys, mouse and sticks.
int FrameQueries() {
  using gamecore::InputState;
  using gamecore::InputPlayer;
  using gamecore::LogicalButton;
  const InputPlayer player = InputPlayer::First;
  int seen = InputState::IsAnyInputActive();
  if (engine::Mouse* mouse = engine::Mouse::Current()) {
    seen += mouse->LeftButton().IsPressed();
    seen += mouse->Position().ReadValue().x > 0.0f;
  }
  for (LogicalButton button : {LogicalButton::South, LogicalButton::East, LogicalButton::West, LogicalButton::North,
                               LogicalButton::LeftShoulder}) {
    seen += InputState::WasPressed(button);
    seen += InputState::IsHeld(button);
    seen += InputState::WasReleased(button);
  }
  seen += InputState::WasKeyPressed(gamecore::InputKey::W);
  seen += InputState::IsKeyHeld(gamecore::InputKey::W);
  seen += InputState::WasMousePressed(gamecore::MouseButtonId::Left);
  seen += InputState::IsMouseHeld(gamecore::MouseButtonId::Right);
  seen += InputState::GetStickAxis(player, gamecore::StickAxis::LeftHorizontal) != 0.0f;
  seen += InputState::GetStickAxis(player, gamecore::StickAxis::LeftVertical) != 0.0f;
  return seen;
}

void BM_EmptyFrame(benchmark::State& state) {
  ResetStatics();
  engine::Runtime runtime;
  runtime.StepFrame(kDt);
  for (auto _ : state) runtime.StepFrame(kDt);
}
BENCHMARK(BM_EmptyFrame);

// measure: 0 the frame step alone, 1 the frame step and the frame's queries.
void BM_InputFrame(benchmark::State& state) {
  const bool withQueries = state.range(0) == 1;
  ResetStatics();
  {
    engine::Runtime runtime;
    engine::InputSystem::AddKeyboard();
    engine::InputSystem::AddMouse();
    auto pad = engine::InputSystem::AddGamepad();
    gamecore::InputState::Initialize();
    gamecore::InputState::AssignPad(gamecore::InputPlayer::First, pad);
    auto* detector = engine::GameObject::Create("Input")->AddComponent<gamecore::InputModeDetector>();
    // Right after the engine's own input step, as the game manager's update drives them: the
    // InputState step, then the input-mode detector's rules.
    runtime.AddFrameStep(engine::FramePhase::Input, [detector] {
      gamecore::InputState::Update();
      detector->UpdateMode();
    });
    bool down = false;
    float x = 0.0f;
    // A typical busy frame: a key, a mouse move and a pad button change.
    auto busyFrame = [&] {
      down = !down;
      x += 1.0f;
      engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::W, down));
      engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(x, 100.0f));
      engine::InputSystem::QueueEvent(engine::InputEvent::PadButtonChange(pad->Serial(), engine::GamepadButton::South, down));
      runtime.StepFrame(kDt);
    };
    for (int warm = 0; warm < 8; ++warm) {
      busyFrame();
      benchmark::DoNotOptimize(FrameQueries());
    }
    long frameAllocations = 0;
    long queryAllocations = 0;
    for (auto _ : state) {
      const long before = allocations.load(std::memory_order_relaxed);
      busyFrame();
      const long afterFrame = allocations.load(std::memory_order_relaxed);
      frameAllocations += afterFrame - before;
      if (withQueries) {
        benchmark::DoNotOptimize(FrameQueries());
        queryAllocations += allocations.load(std::memory_order_relaxed) - afterFrame;
      }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
    if (withQueries) state.counters["allocs_per_queries"] = static_cast<double>(queryAllocations) / frames;
    if (frameAllocations != 0 || queryAllocations != 0) {
      bench::Failed() = true;
      state.SkipWithError("the warm frame step or its queries allocated");
    }
    gamecore::InputState::Shutdown();
  }
  ResetStatics();
}
BENCHMARK(BM_InputFrame)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
