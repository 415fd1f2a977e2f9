// A UI button.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A button: clicks on a left click or a submit while active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<>& OnClick() { return onClick_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  void Press();
  Event<> onClick_;
};

}  // namespace engine::ui
