// The width-or-height match.
#include "gamecore/widgets/aspect_match_scaler.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace gamecore {

// Stores the window size at start and compares it each frame, so the match is set again only after
// the width or height changes.
void AspectMatchScaler::Start() {
  Width = engine::Screen::Width();
  Height = engine::Screen::Height();
  CanvasScaler = GetGameObject().GetComponent<engine::ui::CanvasScaler>();
  Apply();
}

void AspectMatchScaler::Update() {
  if (engine::Screen::Width() == Width && engine::Screen::Height() == Height) return;
  Width = engine::Screen::Width();
  Height = engine::Screen::Height();
  Apply();
}

void AspectMatchScaler::Apply() {
  constexpr float kWide = 16.0f / 9.0f;
  const float aspect = static_cast<float>(Width) / static_cast<float>(Height);
  // A window of 1024 by 768 gives 1.33 and matches width; exactly 16:9 already matches height.
  CanvasScaler->SetMatchWidthOrHeight(aspect < kWide ? 0.0f : 1.0f);
}

}  // namespace gamecore
