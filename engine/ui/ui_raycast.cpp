// UI draw order and ray casts: one walk of the active hierarchy lays out every rectangle once
// and lists the drawable graphics in hierarchy order; canvases are then ordered by sort order.
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

struct Drawn {
  Graphic* graphic;
  int sortOrder;
  Rect screenRect;
};

// Walks the active hierarchy below object; canvasLive says whether the nearest canvas above is
// enabled (objects are only reached while their parents are active).
void Walk(const GameObject& object, const Canvas* canvas, bool canvasLive, const RectTransform::Frame& parentFrame,
          std::vector<Drawn>& out, std::vector<Component*>& scratch) {
  if (!object.ActiveSelf()) return;
  scratch = object.AllComponents();
  const Canvas* own = nullptr;
  const RectTransform* rect = nullptr;
  for (Component* c : scratch) {
    if (own == nullptr) own = dynamic_cast<const Canvas*>(c);
    if (rect == nullptr) rect = dynamic_cast<const RectTransform*>(c);
  }
  RectTransform::Frame frame = parentFrame;
  if (own != nullptr) {
    canvas = own;
    canvasLive = own->Enabled();
    frame = RectTransform::WindowFrame();
  } else if (rect != nullptr) {
    frame = rect->ComputeFrameIn(parentFrame);
  }
  if (canvasLive && rect != nullptr) {
    for (Component* c : scratch) {
      auto* graphic = dynamic_cast<Graphic*>(c);
      if (graphic != nullptr && graphic->Enabled()) out.push_back({graphic, canvas->SortOrder(), frame.ScreenRect()});
    }
  }
  for (const GameObject* child : object.Children()) Walk(*child, canvas, canvasLive, frame, out, scratch);
}

std::vector<Drawn> Collect() {
  std::vector<Drawn> drawn;
  if (Graphic::EnabledGraphics().empty()) return drawn;
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return drawn;
  const RectTransform::Frame window = RectTransform::WindowFrame();
  std::vector<Component*> scratch;
  for (const GameObject* root : runtime->Roots()) Walk(*root, nullptr, false, window, drawn, scratch);
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.sortOrder < b.sortOrder; });
  return drawn;
}

}  // namespace

std::vector<Graphic*> UiRaycast::DrawOrder() {
  std::vector<Graphic*> order;
  for (const Drawn& d : Collect()) order.push_back(d.graphic);
  return order;
}

void UiRaycast::RaycastAll(Vector2 position, std::vector<RaycastResult>& results) {
  results.clear();
  const std::vector<Drawn> drawn = Collect();
  for (std::size_t i = drawn.size(); i-- > 0;) {
    const Drawn& d = drawn[i];
    if (!d.graphic->RaycastTarget()) continue;
    const Rect& r = d.screenRect;
    if (position.x < r.XMin() || position.x > r.XMax() || position.y < r.YMin() || position.y > r.YMax()) continue;
    RaycastResult hit;
    hit.gameObject = &d.graphic->GetGameObject();
    hit.graphic = d.graphic;
    hit.sortOrder = d.sortOrder;
    hit.depth = static_cast<int>(i);
    hit.screenPosition = position;
    results.push_back(hit);
  }
}

}  // namespace engine::ui
