// Graphics and the list of enabled ones that drawing and ray casts walk.
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"

namespace engine::ui {
namespace {
std::vector<Ref<Graphic>>& EnabledList() {
  static std::vector<Ref<Graphic>> list;
  return list;
}
}  // namespace

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }
Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

const std::vector<Ref<Graphic>>& Graphic::EnabledGraphics() { return EnabledList(); }

void Graphic::OnEnable() {
  EnabledList().emplace_back(this);
  UiDrawRecord::EnsureAttached();
}

void Graphic::OnDisable() {
  auto& list = EnabledList();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<Graphic>& g) { return g.Id() == Id() || !g.IsAlive(); }),
             list.end());
}

void Graphic::Reset() { EnabledList().clear(); }

}  // namespace engine::ui
