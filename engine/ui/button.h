// A UI button.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/color_block.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A button: clicks on a left click or a submit while active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<>& OnClick() { return onClick_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

  // The tint block; setting a different one refreshes the button's look at once (recorded:
  // RefreshCount counts the refreshes).
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  int RefreshCount() const { return refreshCount_; }

 private:
  void Press();
  Event<> onClick_;
  ColorBlock colors_;
  int refreshCount_ = 0;
};

}  // namespace engine::ui
