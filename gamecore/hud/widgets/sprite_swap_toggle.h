// A toggle that shows its on state by the sprite of a target image. It applies the state on
// wake, on every enable and on every change (by the user or by code, also while disabled).
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace gamecore {

class SpriteSwapToggle : public engine::ui::Toggle {
 public:
  engine::Ref<engine::ui::Sprite> OnSprite;
  engine::Ref<engine::ui::Sprite> OffSprite;
  // May be missing: Apply does nothing then.
  engine::Ref<engine::ui::Image> TargetImage;

  void Apply(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
