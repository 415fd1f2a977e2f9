// The UI ray cast over 500 rectangles on one canvas against a plain loop over the same
// rectangles' window rectangles, in the same run. Both count the hits at the same points and
// stop with an error when their answers differ.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "gamecore/static_state.h"

namespace {

constexpr int kRects = 500;
constexpr int kPoints = 16;

void ResetStatics() {
  engine::StaticReset::RegisterEngine();
  gamecore::RegisterStaticState();
  engine::StaticReset::ResetAll();
}

// 500 boxes of 80 by 60 in a 25 by 20 grid, overlapping their neighbours.
std::vector<engine::Rect> BuildScene() {
  engine::Screen::SetResolution(1920, 1080, false);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::RectTransform>();
  std::vector<engine::Rect> rects;
  for (int i = 0; i < kRects; ++i) {
    engine::GameObject* box = engine::GameObject::Create("Box", canvas);
    auto* rect = box->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({static_cast<float>(i % 25) * 70.0f, static_cast<float>(i / 25) * 50.0f});
    rect->SetSizeDelta({80.0f, 60.0f});
    box->AddComponent<engine::ui::Image>();
    rects.push_back(rect->ScreenRect());
  }
  return rects;
}

engine::Vector2 Point(int i) { return {37.0f + static_cast<float>(i) * 101.0f, 23.0f + static_cast<float>(i) * 57.0f}; }

int PlainHits(const std::vector<engine::Rect>& rects, engine::Vector2 p) {
  int hits = 0;
  for (const engine::Rect& r : rects) {
    if (p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax()) ++hits;
  }
  return hits;
}

void BM_PlainLoop(benchmark::State& state) {
  ResetStatics();
  {
    engine::Runtime runtime;
    const std::vector<engine::Rect> rects = BuildScene();
    int i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(PlainHits(rects, Point(i++ % kPoints)));
    }
  }
  ResetStatics();
}
BENCHMARK(BM_PlainLoop);

void BM_UiRaycast(benchmark::State& state) {
  ResetStatics();
  {
    engine::Runtime runtime;
    const std::vector<engine::Rect> rects = BuildScene();
    std::vector<engine::ui::RaycastResult> results;
    for (int p = 0; p < kPoints; ++p) {
      engine::ui::UiRaycast::RaycastAll(Point(p), results);
      if (static_cast<int>(results.size()) != PlainHits(rects, Point(p))) {
        state.SkipWithError("the ray cast and the plain loop disagree");
        break;
      }
    }
    int i = 0;
    for (auto _ : state) {
      engine::ui::UiRaycast::RaycastAll(Point(i++ % kPoints), results);
      benchmark::DoNotOptimize(results.data());
    }
  }
  ResetStatics();
}
BENCHMARK(BM_UiRaycast);

}  // namespace

BENCHMARK_MAIN();
