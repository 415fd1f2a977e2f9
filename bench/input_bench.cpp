// One frame's input step (host events into a full keyboard, a mouse and one pad, then the
// InputState step as the game manager drives it) against an empty frame, in the same run.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/input/input_system.h"
#include "gamecore/input/input_state.h"
#include "gamecore/static_state.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

void ResetStatics() {
  engine::StaticReset::RegisterEngine();
  gamecore::RegisterStaticState();
  engine::StaticReset::ResetAll();
}

void BM_EmptyFrame(benchmark::State& state) {
  ResetStatics();
  engine::Runtime runtime;
  runtime.StepFrame(kDt);
  for (auto _ : state) runtime.StepFrame(kDt);
}
BENCHMARK(BM_EmptyFrame);

void BM_InputFrame(benchmark::State& state) {
  ResetStatics();
  {
    engine::Runtime runtime;
    engine::InputSystem::AddKeyboard();
    engine::InputSystem::AddMouse();
    auto pad = engine::InputSystem::AddGamepad();
    gamecore::InputState::Initialize();
    gamecore::InputState::AssignPad(gamecore::InputPlayer::First, pad);
    // Right after the engine's own input step, as the game manager's update would follow it.
    runtime.AddFrameStep(engine::FramePhase::Input, [] { gamecore::InputState::Update(); });
    runtime.StepFrame(kDt);
    bool down = false;
    float x = 0.0f;
    for (auto _ : state) {
      // A typical busy frame: a key, a mouse move and a pad button change.
      down = !down;
      x += 1.0f;
      engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::W, down));
      engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(x, 100.0f));
      engine::InputSystem::QueueEvent(engine::InputEvent::PadButtonChange(pad->Serial(), engine::GamepadButton::South, down));
      runtime.StepFrame(kDt);
    }
    gamecore::InputState::Shutdown();
  }
  ResetStatics();
}
BENCHMARK(BM_InputFrame);

}  // namespace

BENCHMARK_MAIN();
