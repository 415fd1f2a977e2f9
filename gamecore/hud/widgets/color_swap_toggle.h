// A toggle that shows its on state by the colour of a target graphic. It applies the state on
// wake, on every enable and on every change (by the user or by code, also while disabled).
#pragma once

#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace gamecore {

class ColorSwapToggle : public engine::ui::Toggle {
 public:
  // May be missing: Apply does nothing then.
  engine::Ref<engine::ui::Graphic> TargetGraphic;
  engine::Color OnColor;
  engine::Color OffColor;

  void Apply(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
