// ObjectiveHudEntry: the highlight and exit fades, the row height and the exit effect.
#include "gamecore/hud/objective_hud_entry.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_element.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// Fades an objective row's highlight overlay, fits the row to its text and removes the row on
// request. Start begins the highlight and Update drives everything through Tick. PlayRemoval
// switches to the exit fade, at whose end Tick destroys the row and its effect. Both fades share
// Elapsed, so starting one restarts the clock.
void SetAlpha(engine::ui::Graphic& graphic, float alpha) {
  engine::Color color = graphic.GetColor();
  color.a = alpha;
  graphic.SetColor(color);
}

engine::ui::Graphic& Required(const engine::Ref<engine::ui::Graphic>& graphic) {
  if (engine::ui::Graphic* g = graphic.Get()) return *g;
  throw std::runtime_error("ObjectiveHudEntry: no highlight overlay");
}

}  // namespace

void ObjectiveHudEntry::Start() { StartHighlight(); }
void ObjectiveHudEntry::Update() { Tick(); }

void ObjectiveHudEntry::StartHighlight() {
  SetAlpha(Required(HighlightOverlay), 1.0f);
  Highlighting = true;
  Elapsed = 0.0f;
}

void ObjectiveHudEntry::EnsureLayout() {
  // The two rects are looked up until both are found, then kept; Tick does nothing before that.
  if (LayoutReady) return;
  engine::ui::Text* text = DescriptionText.Get();
  if (text == nullptr) throw std::runtime_error("ObjectiveHudEntry: no description text");
  RowRect = GetGameObject().GetComponent<engine::ui::RectTransform>();
  TextRect = text->GetGameObject().GetComponent<engine::ui::RectTransform>();
  LayoutReady = RowRect.IsAlive() && TextRect.IsAlive();
}

void ObjectiveHudEntry::Tick() {
  EnsureLayout();
  if (!LayoutReady) return;
  if (Highlighting || Removing) {
    // Unscaled time lets the fades run on while the game's time scale is zero.
    Elapsed += engine::Time::UnscaledDeltaTime();
    const float f = Elapsed / kFadeSeconds;
    // A quarter of the way through the fade f is 0.25 and the overlay's alpha 0.75.
    SetAlpha(Required(HighlightOverlay), 1.0f - f);
    if (Removing) {
      SetAlpha(*DescriptionText.Get(), 1.0f - f);
      if (Elapsed >= kFadeSeconds) {
        engine::Runtime& runtime = engine::Runtime::Current();
        runtime.Destroy(&GetGameObject());
        // The effect was created under the camera rig's object, not under the row, so destroying
        // the row does not take it along.
        if (engine::GameObject* effect = RemovalEffect.Get()) runtime.Destroy(effect);
      }
    }
  }
  engine::ui::RectTransform* row = RowRect.Get();
  engine::ui::RectTransform* text = TextRect.Get();
  const float rowHeight = row->LocalRect().height;
  const float textHeight = text->LocalRect().height;
  // The tolerance avoids rewriting the size for tiny differences. A row 40 high with a text 64
  // high becomes 64 high, and the layout element gets the same preferred height.
  if (std::fabs(rowHeight - textHeight) >= kHeightTolerance) {
    row->SetSizeDelta({row->LocalRect().width, textHeight});
    if (auto* layout = GetGameObject().GetComponent<engine::ui::LayoutElement>()) layout->SetPreferredHeight(textHeight);
  }
}

void ObjectiveHudEntry::PlayRemoval() {
  EnsureLayout();
  SetAlpha(Required(HighlightOverlay), 1.0f);
  // Set before the effect is attempted, so the row still fades and goes when there is no prefab or
  // camera.
  Removing = true;
  Elapsed = 0.0f;
  CameraRig* rig = CameraRig::Instance();
  engine::GameObject* rigObject = rig != nullptr ? rig->Rig.Get() : nullptr;
  if (!RemovalEffectPrefab.IsValid()) return;
  RemovalEffect = engine::Instantiate(RemovalEffectPrefab, rigObject);
  engine::Camera* camera = rig != nullptr ? rig->Camera.Get() : nullptr;
  engine::GameObject* effect = RemovalEffect.Get();
  if (camera == nullptr || effect == nullptr || rigObject == nullptr) {
    // The row still fades and goes; only the effect is missing. Logged, not thrown, so the
    // registry's removal that called this goes on.
    engine::Debug::LogError(hud_names::kNoRigForExitEffect, this);
    return;
  }
  // The row's position on the screen-space canvas is its window position.
  const float y = RowRect.IsAlive() ? RowRect->ComputeFrame().origin.y : GetTransform().Position().y;
  // Screen x 0 places the effect at the window's left edge, level with the row and kEffectDepth in
  // front of the camera.
  effect->GetTransform().SetPosition(camera->ScreenToWorldPoint({0.0f, y, kEffectDepth}));
  effect->GetTransform().SetLocalScale({kEffectScale, kEffectScale, kEffectScale});
}

}  // namespace gamecore
