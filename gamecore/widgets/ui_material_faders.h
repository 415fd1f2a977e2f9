// A running clock for a UI shader: every frame a material float gets the unscaled seconds since
// the last restart. On a stateful button it shares (and never destroys) the button's material
// copy and registers itself as the button's fader; elsewhere it makes, drives and destroys a
// copy of its graphic's material.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class UIMaterialFaders : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> Graphic;
  engine::Ref<engine::Material> Material;
  bool Shared = false;
  float StartTime = 0.0f;

  void RestartFade();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace gamecore
