// A UI button: its click event.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace engine::ui {

class Button : public Component {
 public:
  // Raised when the button is clicked.
  Event<>& OnClick() { return onClick_; }

 private:
  Event<> onClick_;
};

}  // namespace engine::ui
