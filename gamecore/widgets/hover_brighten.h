// Brightens an image while the pointer is over it: pointer enter brightens, pointer exit and
// pointer click restore (a click usually opens something else).
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class HoverBrighten : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::ui::Image> Graphic;
  engine::Color NormalColor;
  engine::Color BrightColor;

  void Brighten() { Graphic->SetColor(BrightColor); }
  void Restore() { Graphic->SetColor(NormalColor); }

  void OnPointerEnter(engine::ui::PointerEventData&) override { Brighten(); }
  void OnPointerExit(engine::ui::PointerEventData&) override { Restore(); }
  void OnPointerClick(engine::ui::PointerEventData&) override { Restore(); }

 protected:
  void Awake() override;
};

}  // namespace gamecore
