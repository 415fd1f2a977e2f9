// DeferredActivation: switches its targets on when enabled.
#include "content/boot/deferred_activation.h"

#include <utility>

#include "engine/core/scene_manager.h"
#include "gamecore/menus/front_end_menu.h"

namespace content {

// Switches its targets on when the behaviour is enabled, passing over references whose object is
// gone. BuildDeferredActivation makes one disabled and leaves it to the title menu's deferred list
// to enable it.
void DeferredActivation::OnEnable() {
  for (const engine::Ref<engine::GameObject>& target : Targets) {
    if (engine::GameObject* live = target.Get()) live->SetActive(true);
  }
}

DeferredActivation* BuildDeferredActivation(std::vector<engine::Ref<engine::GameObject>> targets) {
  engine::GameObject* object = engine::GameObject::Create("Deferred Activation");
  auto* activation = object->AddComponent<DeferredActivation>();
  // Disabled before the targets are filled in, so an enable during AddComponent finds an empty
  // list and switches nothing on.
  activation->SetEnabled(false);
  activation->Targets = std::move(targets);
  if (auto* menu = engine::FindObjectOfType<gamecore::FrontEndMenu>(true)) menu->DeferredBehaviours.emplace_back(activation);
  return activation;
}

}  // namespace content
