// Raises its event on a click only when the press began on it: pointer down arms, a click fires
// while armed, and pointer exit, drag start and deselect disarm. (The navigator sends
// pointer-up before the click, so the up event must not disarm.)
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"

namespace gamecore {

class ArmedEventRelay : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerClickHandler,
                        public engine::ui::IPointerExitHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDeselectHandler {
 public:
  engine::Event<> Event;
  bool Armed = false;

  void Arm() { Armed = true; }
  void Disarm() { Armed = false; }
  void Fire() {
    if (Armed) Event.Raise();
  }

  void OnPointerDown(engine::ui::PointerEventData&) override { Arm(); }
  void OnPointerClick(engine::ui::PointerEventData&) override { Fire(); }
  void OnPointerExit(engine::ui::PointerEventData&) override { Disarm(); }
  void OnBeginDrag(engine::ui::PointerEventData&) override { Disarm(); }
  void OnDeselect(engine::ui::BaseEventData&) override { Disarm(); }
};

}  // namespace gamecore
