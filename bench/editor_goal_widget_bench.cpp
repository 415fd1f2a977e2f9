// LevelGoalWidget::RefreshTarget for the goal variant with the most targets (99,990 options,
// from 11 to 100000) against the baseline of formatting those 99,990 texts in a loop. The
// refresh builds the same texts, hands them to the stepper and looks the stored target up, so
// the ratio shows what the stepper and the look-up add to the texts themselves. Before timing,
// the refresh's options and stored target are checked, and a difference fails the program.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/events/delegate.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_goal_widget.h"
#include "gamecore/static_state.h"
#include "gamecore/widgets/option_stepper.h"
#include "bench/bench_checks.h"

namespace {

constexpr std::int32_t kVariant = 3;
constexpr std::int32_t kTarget = 54321;

struct Widget {
  Widget() {
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    runtime = std::make_unique<engine::Runtime>();
    session = engine::GameObject::Create("Session")->AddComponent<gamecore::SessionController>();
    session->editing = true;
    session->editedLayout.goalType = 1;
    session->editedLayout.goalVariant = kVariant;
    session->editedLayout.goalTarget = kTarget;
    auto* object = engine::GameObject::Create("Goal");
    object->SetActive(false);
    widget = object->AddComponent<gamecore::LevelGoalWidget>();
    auto* stepperObject = engine::GameObject::Create("Target", object);
    auto* stepper = stepperObject->AddComponent<gamecore::OptionStepper>();
    stepper->Label = engine::GameObject::Create("Value", stepperObject)->AddComponent<engine::ui::Text>();
    stepper->SetOptions(std::vector<std::string>{"1"}, false);
    stepper->IndexChanged.Add(engine::Delegate<void(std::int32_t)>::Lambda(
        widget, [w = widget](std::int32_t) { w->OnTargetChanged(); }));
    widget->targetStepper = stepper;
    widget->targetRow = engine::GameObject::Create("Row", object);
  }
  ~Widget() {
    runtime.reset();
    engine::StaticReset::ResetAll();
  }

  bool Check() {
    widget->RefreshTarget();
    const gamecore::OptionStepper& stepper = *widget->targetStepper;
    return stepper.Options.size() == 99990 && stepper.Options.front() == "11" && stepper.Options.back() == "100000" &&
           stepper.LabelText() == std::to_string(kTarget) && session->editedLayout.goalTarget == kTarget &&
           Baseline().size() == stepper.Options.size() && Baseline()[12345] == stepper.Options[12345];
  }

  static std::vector<std::string> Baseline() {
    std::vector<std::string> texts;
    texts.reserve(99990);
    for (std::int32_t n = 11; n <= 100000; ++n) texts.push_back(std::to_string(n));
    return texts;
  }

  std::unique_ptr<engine::Runtime> runtime;
  gamecore::SessionController* session = nullptr;
  gamecore::LevelGoalWidget* widget = nullptr;
};

void BM_RefreshTargetOfVariant3(benchmark::State& state) {
  Widget widget;
  if (!widget.Check()) {
    bench::Fail(state, "RefreshTarget did not offer 11 to 100000 or lost the stored target");
    return;
  }
  for (auto _ : state) {
    widget.widget->RefreshTarget();
    benchmark::DoNotOptimize(widget.session->editedLayout.goalTarget);
  }
  state.SetItemsProcessed(state.iterations() * 99990);
}
BENCHMARK(BM_RefreshTargetOfVariant3)->Unit(benchmark::kMillisecond);

void BM_Format99990Texts(benchmark::State& state) {
  for (auto _ : state) {
    auto texts = Widget::Baseline();
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetItemsProcessed(state.iterations() * 99990);
}
BENCHMARK(BM_Format99990Texts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
