// The canvas update that brings every graphic up to date.
#include "engine/ui/canvas.h"

#include "engine/ui/graphic.h"

namespace engine::ui {

void Canvas::ForceUpdateCanvases() {
  for (const Ref<Graphic>& ref : Graphic::EnabledGraphics()) {
    if (Graphic* graphic = ref.Get()) graphic->Rebuild();
  }
}

}  // namespace engine::ui
