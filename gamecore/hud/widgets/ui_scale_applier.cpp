// The interface scale on a canvas.
#include "gamecore/hud/widgets/ui_scale_applier.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/menus/general_settings_panel.h"

namespace gamecore {
namespace {

// Recomputes the canvas's reference resolution from the size stored on wake; the listener built
// here is added on wake and removed by an equal one on destroy.
engine::Event<>::Listener ApplyListener(UIScaleApplier* applier) {
  return engine::Event<>::Listener::Member<&UIScaleApplier::Apply>(applier);
}

// 0.000001 becomes 0.00001 and -0.000001 becomes -0.00001, while 1280 passes unchanged.
float AwayFromZero(float value) {
  return std::fabs(value) < UIScaleApplier::kSmallestResult ? std::copysign(UIScaleApplier::kSmallestResult, value)
                                                            : value;
}

}  // namespace

void UIScaleApplier::Awake() {
  Scaler = GetGameObject().GetComponent<engine::ui::CanvasScaler>();
  // Has to be read before the first Apply, which overwrites the scaler's value with a divided one.
  BaseResolution = Scaler->ReferenceResolution();
  GlobalEvents::UiScaleChanged().Add(ApplyListener(this));
}

void UIScaleApplier::Start() { Apply(); }

void UIScaleApplier::OnDestroy() { GlobalEvents::UiScaleChanged().Remove(ApplyListener(this)); }

void UIScaleApplier::Apply() {
  // With 1920 by 1080 authored, a scale of 1.5 gives 1280 by 720.
  const float scale = GeneralSettingsPanel::UiScale();
  Scaler->SetReferenceResolution(
      {AwayFromZero(BaseResolution.x / scale), AwayFromZero(BaseResolution.y / scale)});
}

}  // namespace gamecore
