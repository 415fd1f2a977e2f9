// The canvas update that brings every graphic up to date.
#include "engine/ui/canvas.h"

#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

Canvas::Canvas() { UiDrawList::AddCanvas(this); }
Canvas::~Canvas() { UiDrawList::RemoveCanvas(this); }
void Canvas::OnEnable() { UiDrawList::MarkStructureChanged(); }
void Canvas::OnDisable() { UiDrawList::MarkStructureChanged(); }
void Canvas::OnDestroy() { UiDrawList::MarkStructureChanged(); }

void Canvas::ForceUpdateCanvases() {
  for (const Ref<Graphic>& ref : Graphic::EnabledGraphics()) {
    if (Graphic* graphic = ref.Get()) graphic->Rebuild();
  }
}

}  // namespace engine::ui
