// Holds a cursor request of kind 5 while it is enabled, provided the button on its object is
// enabled when it is enabled. It gives back only a request it holds, whatever the button's
// state then.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace gamecore {

class CursorRequestHolder : public engine::Component {
 public:
  static constexpr int kRequestKind = 5;

  bool Holding = false;
  // The button on the same object, taken on wake.
  engine::Ref<engine::ui::Button> Button;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GiveBack();
};

}  // namespace gamecore
