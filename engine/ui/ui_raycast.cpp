// UI draw order and ray casts.
#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <unordered_map>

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
  std::vector<std::size_t> path;  // root index, then sibling indices down to the object
};

std::vector<std::size_t> HierarchyPath(const GameObject& object,
                                       const std::unordered_map<ObjectId, std::size_t, ObjectIdHash>& rootIndex) {
  std::vector<std::size_t> path;
  const GameObject* o = &object;
  while (o->Parent() != nullptr) {
    path.push_back(o->SiblingIndex());
    o = o->Parent();
  }
  auto it = rootIndex.find(o->Id());
  path.push_back(it != rootIndex.end() ? it->second : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::vector<Graphic*> UiRaycast::DrawOrder() {
  std::unordered_map<ObjectId, std::size_t, ObjectIdHash> rootIndex;
  if (Runtime* runtime = Runtime::TryCurrent()) {
    const auto roots = runtime->Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) rootIndex[roots[i]->Id()] = i;
  }
  std::vector<Drawn> drawn;
  for (const Ref<Graphic>& ref : Graphic::Enabled()) {
    Graphic* graphic = ref.Get();
    if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->Rect() == nullptr) continue;
    Canvas* canvas = graphic->GetCanvas();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
    drawn.push_back({graphic, canvas->SortOrder(), HierarchyPath(graphic->GetGameObject(), rootIndex)});
  }
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.path < b.path;
  });
  std::vector<Graphic*> order;
  order.reserve(drawn.size());
  for (const Drawn& d : drawn) order.push_back(d.graphic);
  return order;
}

void UiRaycast::RaycastAll(Vector2 position, std::vector<RaycastResult>& results) {
  results.clear();
  const std::vector<Graphic*> order = DrawOrder();
  for (std::size_t i = order.size(); i-- > 0;) {
    Graphic* graphic = order[i];
    if (!graphic->RaycastTarget()) continue;
    const Rect r = graphic->Rect()->ScreenRect();
    if (position.x < r.XMin() || position.x > r.XMax() || position.y < r.YMin() || position.y > r.YMax()) continue;
    RaycastResult hit;
    hit.gameObject = &graphic->GetGameObject();
    hit.graphic = graphic;
    hit.sortOrder = graphic->GetCanvas()->SortOrder();
    hit.depth = static_cast<int>(i);
    hit.screenPosition = position;
    results.push_back(hit);
  }
}

}  // namespace engine::ui
