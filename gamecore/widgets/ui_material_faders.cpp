// The fader's material and clock.
#include "gamecore/widgets/ui_material_faders.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "gamecore/widgets/stateful_button.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {
namespace {
// Feeds a shader the time since the last restart. Awake settles which material to drive and who
// owns it, Update writes the elapsed time, and RestartFade moves the start point. Unscaled time
// keeps the fade running while the game's time scale is zero.
int FadeTimeId() {
  static const int id = engine::Material::PropertyToId(kShaderFadeTimeProperty);
  return id;
}
float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }
}  // namespace

void UIMaterialFaders::Awake() {
  if (StatefulButton* button = GetGameObject().GetComponent<StatefulButton>()) {
    // The button may not have woken yet, and its material copy must exist before it is read below.
    button->EnsureInitialised();
    button->Fader = this;
    Material = button->GetMaterialInstance();
    Shared = true;
    return;
  }
  if (engine::ui::Graphic* graphic = Graphic.Get()) {
    Material = engine::Material::Instantiate(*graphic->GetMaterial());
    graphic->SetMaterial(Material.Get());
  }
}

void UIMaterialFaders::RestartFade() { StartTime = UnscaledNow(); }

void UIMaterialFaders::Update() {
  // Until something sets StartTime it is 0, so the shader gets the whole unscaled time.
  if (engine::Material* material = Material.Get()) material->SetFloat(FadeTimeId(), UnscaledNow() - StartTime);
}

void UIMaterialFaders::OnDestroy() {
  if (Shared) return;
  if (engine::Material* material = Material.Get()) engine::Material::Destroy(material);
}

}  // namespace gamecore
