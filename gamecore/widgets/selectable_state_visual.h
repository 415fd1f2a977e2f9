// A selectable that shows the combined state of itself and every selection-state source below
// it: an active sprite, a pressed-or-selected object and the hover and selection floats of its
// own material copy. It acts only while the game is playing.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gamecore/input/input_links.h"
#include "gamecore/widgets/selection_state_source.h"

namespace gamecore {

class SelectableStateVisual : public engine::ui::Selectable {
 public:
  engine::Ref<engine::ui::Image> TargetImage;
  engine::Ref<engine::ui::Sprite> NormalSprite;
  engine::Ref<engine::ui::Sprite> ActiveSprite;
  engine::Ref<engine::GameObject> PressedOrSelectedObject;
  std::vector<InterfaceRef<SelectionStateSource>> StateSources;
  engine::Ref<engine::Material> MaterialInstance;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace gamecore
