// GraphicsOptionObjectSwitcher: shows one of two objects by the graphics panel's detail
// variant, following its changes while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/menus/graphics_settings_panel.h"

namespace gamecore {

class GraphicsOptionObjectSwitcher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> VariantZeroObject;
  engine::Ref<engine::GameObject> VariantOneObject;

  void Subscribe();
  void Unsubscribe();
  // The first object shows exactly for variant 0, the second exactly for variant 1.
  void ShowVariant(DetailVariant variant);

 protected:
  void OnEnable() override { Subscribe(); }
  void OnDisable() override { Unsubscribe(); }
};

}  // namespace gamecore
