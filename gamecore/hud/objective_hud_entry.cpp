// ObjectiveHudEntry: highlight fade and removal.
#include "gamecore/hud/objective_hud_entry.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace gamecore {

void ObjectiveHudEntry::SetAlpha(float alpha) {
  if (engine::ui::Graphic* graphic = HighlightGraphic.Get()) {
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
  }
}

void ObjectiveHudEntry::RestartHighlight() {
  SetAlpha(1.0f);
  highlighting = true;
  highlightElapsed = 0.0f;
}

void ObjectiveHudEntry::PlayRemoval() {
  SetAlpha(1.0f);
  highlighting = false;
  removing = true;
  removalElapsed_ = 0.0f;
}

void ObjectiveHudEntry::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  if (removing) {
    removalElapsed_ += dt;
    SetAlpha(std::max(0.0f, 1.0f - removalElapsed_ / kFadeSeconds));
    if (removalElapsed_ >= kFadeSeconds) engine::Runtime::Current().Destroy(&GetGameObject());
    return;
  }
  if (!highlighting) return;
  highlightElapsed += dt;
  SetAlpha(std::max(0.0f, 1.0f - highlightElapsed / kFadeSeconds));
  if (highlightElapsed >= kFadeSeconds) highlighting = false;
}

}  // namespace gamecore
