// ReflectionRendererGroup: a scene component whose object's renderers (its children's too,
// active ones only) the main reflection pass draws; registered with the feature while enabled.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace gamecore {

class ReflectionRendererGroup : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> Renderers;

  // Collects the renderers again; the registration stays.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore
