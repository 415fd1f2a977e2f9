// Renderer groups: collection and registration.
#include "gamecore/presentation/reflections/reflection_renderer_group.h"

#include "engine/core/game_object.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace gamecore {

// Gathers the renderers under the object and keeps the group registered with the feature while
// enabled.
void ReflectionRendererGroup::Refresh() {
  Renderers.clear();
  for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(false)) {
    Renderers.emplace_back(renderer);
  }
}

void ReflectionRendererGroup::OnEnable() {
  // The list is filled first, so the feature receives a group whose renderers are current.
  Refresh();
  ReflectionsRendererFeature::RegisterGroup(this);
}

void ReflectionRendererGroup::OnDisable() { ReflectionsRendererFeature::UnregisterGroup(this); }

}  // namespace gamecore
