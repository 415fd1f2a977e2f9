// UI draw order and ray casts, both from the kept draw list.
#include "engine/ui/ui_raycast.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

// Both queries read the same kept list, UiDrawList::Current(), which runs from bottom-most to
// top-most. DrawOrder copies it in that order, while RaycastAll walks it backwards, so a graphic's
// index in the list also serves as its hit depth.
std::vector<Graphic*> UiRaycast::DrawOrder() {
  std::vector<Graphic*> order;
  for (const DrawnGraphic& d : UiDrawList::Current()) order.push_back(d.graphic);
  return order;
}

void UiRaycast::RaycastAll(Vector2 position, std::vector<RaycastResult>& results) {
  results.clear();
  const std::vector<DrawnGraphic>& drawn = UiDrawList::Current();
  // The comparison uses the value before the decrement: three entries visit 2, 1, 0, and an empty
  // list never enters the body.
  for (std::size_t i = drawn.size(); i-- > 0;) {
    const DrawnGraphic& d = drawn[i];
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
