// The interface root's instance.
#include "gamecore/hud/ui_root.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

UiRoot* UiRoot::Instance() { return engine::SceneInstance<UiRoot>::Get(); }

void UiRoot::Reset() { engine::SceneInstance<UiRoot>::Reset(); }

void UiRoot::Awake() { engine::SceneInstance<UiRoot>::Claim(this); }
void UiRoot::OnDestroy() { engine::SceneInstance<UiRoot>::Release(this); }

}  // namespace gamecore
