// The UI ray cast over 500 rectangles on one canvas against a plain loop over the same
// rectangles' window rectangles, in the same run. Both count the hits at the same points and
// stop with an error when their answers differ.
//
// Then the frame's draw record of the same UI beside a small world (100 objects) and beside a
// large one (20,000 objects in 1,000 trees, as a big level has them): with the draw list kept
// between frames the two cost the same; each checks that all 500 boxes were recorded.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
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

// A world of trees of 20 objects each, beside the UI.
void BuildWorld(int objects) {
  for (int tree = 0; tree < objects / 20; ++tree) {
    engine::GameObject* root = engine::GameObject::Create("Tile");
    for (int i = 0; i < 19; ++i) engine::GameObject::Create("Part", i < 4 ? root : root->Child(static_cast<std::size_t>(i % 4)));
  }
}

void RunDrawRecord(benchmark::State& state, int worldObjects) {
  ResetStatics();
  {
    engine::Runtime runtime;
    BuildScene();
    BuildWorld(worldObjects);
    engine::ui::UiDrawRecord::Capture();
    if (engine::ui::UiDrawRecord::LastFrame().size() != static_cast<std::size_t>(kRects)) {
      state.SkipWithError("the draw record lacks boxes");
    } else {
      for (auto _ : state) {
        engine::ui::UiDrawRecord::Capture();
        benchmark::DoNotOptimize(engine::ui::UiDrawRecord::LastFrame().data());
      }
    }
  }
  ResetStatics();
}
void BM_DrawRecordSmallWorld(benchmark::State& state) { RunDrawRecord(state, 100); }
void BM_DrawRecordLargeWorld(benchmark::State& state) { RunDrawRecord(state, 20000); }
BENCHMARK(BM_DrawRecordSmallWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRecordLargeWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
