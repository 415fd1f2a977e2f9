// The stateful button's initialisation, events and visual update.
#include "gamecore/widgets/stateful_button.h"

#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/widgets/pointer_follower.h"
#include "gamecore/widgets/ui_material_faders.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {
namespace {

// Turns pointer, selection and mark changes into flags and redraws the button from them. The
// handlers and setters change their flags, restart the fader where no other state is showing, and
// then call UpdateVisualState, which works out every visual from the flags alone.
// EnsureInitialised makes the material copy and records the normal look; it runs at most once,
// from whichever entry point comes first, so other components may call it before this one wakes.
struct ShaderIds {
  int enabled = engine::Material::PropertyToId(kShaderEnabledProperty);
  int hover = engine::Material::PropertyToId(kShaderHoverProperty);
  int selection = engine::Material::PropertyToId(kShaderSelectionProperty);
  int mark = engine::Material::PropertyToId(kShaderMarkProperty);
};
const ShaderIds& Ids() {
  static const ShaderIds ids;  // taken once, on first use
  return ids;
}

float AsFloat(bool value) { return value ? 1.0f : 0.0f; }

bool IsPrimary(const engine::ui::PointerEventData& e) { return e.button == engine::ui::PointerButton::Left; }

}  // namespace

void StatefulButton::EnsureInitialised() {
  if (Initialised) return;
  // Set before the work because SetInteractable below calls this method again; set afterwards, the
  // two would recurse without end.
  Initialised = true;
  if (engine::ui::Image* image = TargetImage.Get()) {
    MaterialInstance = engine::Material::Instantiate(*image->GetMaterial());
    image->SetMaterial(MaterialInstance.Get());
    // Taken before the first redraw, which may already put the active sprite on the image.
    NormalSprite = image->GetSprite();
  }
  if (const engine::ui::Graphic* tint = TintGraphic.Get()) NormalColor = tint->GetColor();
  // Passes the configured value on to the engine button and does the first redraw.
  SetInteractable(Interactable);
}

void StatefulButton::Deselect() {
  EnsureInitialised();
  HandleDeselect();
}

void StatefulButton::Enable() {
  EnsureInitialised();
  EngineButton = GetGameObject().GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = EngineButton.Get()) {
    engine::ui::ColorBlock colors = button->Colors();
    colors.highlightedColor = engine::Color::White();
    colors.disabledColor = engine::Color::White();
    button->SetColors(colors);  // refreshes only when this changed something
  }
  if (UIMaterialFaders* fader = Fader.Get()) fader->StartTime = static_cast<float>(engine::Time::UnscaledTime());
  const auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
  // Covers a button that is enabled under a resting cursor: the routine checks again a frame later
  // and turns hover on.
  if (rect != nullptr && PointerFollower::IsSoftwareCursorOver(*rect)) StartCoroutine(ReleaseRoutine());
}

void StatefulButton::SetInteractable(bool value) {
  EnsureInitialised();
  // Initialisation on wake gets here before Enable has looked up the engine button.
  if (EngineButton.Get() == nullptr) EngineButton = GetGameObject().GetComponent<engine::ui::Button>();
  Interactable = value;
  if (engine::ui::Button* button = EngineButton.Get()) button->SetInteractable(value);
  UpdateVisualState();
}

void StatefulButton::SetMarked(bool value) {
  EnsureInitialised();
  Marked = value;
  RestartFaderUnless(Selected, Hovered);
  UpdateVisualState();
}

void StatefulButton::SetSelected(bool value) {
  EnsureInitialised();
  // Without an image and its material copy the call has no effect, so the selection is not locked
  // either.
  if (MaterialInstance.Get() == nullptr || TargetImage.Get() == nullptr) return;
  // The lock and the selection change together: passing false also clears a selection that came
  // from a select event.
  SelectionLocked = value;
  Selected = value;
  RestartFaderUnless(Marked, Hovered);
  UpdateVisualState();
}

// Clears the selection lock as well, so select and deselect events count again. Interactable is
// left as it is.
void StatefulButton::ResetVisualState() {
  Pressed = Hovered = SelectionLocked = Selected = Marked = false;
  UpdateVisualState();
}

void StatefulButton::UpdateVisualState() {
  const bool active = Selected || Hovered || Marked || Pressed;
  if (engine::ui::Sprite* activeSprite = ActiveSprite.Get()) {
    if (engine::ui::Image* image = TargetImage.Get()) image->SetSprite(active ? activeSprite : NormalSprite.Get());
  }
  CollectionExtensions::SetAllActive(ActiveObjects, active);
  if (engine::GameObject* selection = SelectionObject.Get()) selection->SetActive(Selected);
  // A mark alone does not tint: a button that is only marked gets the active sprite and objects
  // but keeps its normal colour.
  if (engine::ui::Graphic* tint = TintGraphic.Get()) {
    tint->SetColor(Selected || Hovered || Pressed ? ActiveColor : NormalColor);
  }
  if (engine::Material* material = MaterialInstance.Get()) {
    const ShaderIds& ids = Ids();
    material->SetFloat(ids.selection, AsFloat(Pressed || Selected || SelectionLocked));
    material->SetFloat(ids.hover, AsFloat(Hovered));
    material->SetFloat(ids.enabled, AsFloat(Interactable));
    material->SetFloat(ids.mark, AsFloat(Marked));
  }
}

void StatefulButton::OnPointerEnter(engine::ui::PointerEventData&) {
  Hovered = true;
  RestartFaderUnless(Selected, Marked);
  UpdateVisualState();
}

void StatefulButton::OnPointerExit(engine::ui::PointerEventData&) {
  Hovered = false;
  UpdateVisualState();
}

void StatefulButton::OnPointerDown(engine::ui::PointerEventData& e) {
  // Only the left button presses, and a locked selection takes no press.
  if (!Interactable || !IsPrimary(e) || SelectionLocked) return;
  Pressed = true;
  RestartFaderUnless(Marked, Hovered);
  UpdateVisualState();
}

void StatefulButton::OnPointerUp(engine::ui::PointerEventData& e) {
  // Cleared before the checks, so a press ends even if the button was disabled or locked while
  // held down.
  Pressed = false;
  if (Interactable && IsPrimary(e) && !SelectionLocked) {
    UpdateVisualState();
    StartCoroutine(ReleaseRoutine());
  }
}

void StatefulButton::OnSelect(engine::ui::BaseEventData&) {
  if (SelectionLocked) return;
  Selected = true;
  RestartFaderUnless(Marked, Hovered);
  UpdateVisualState();
}

void StatefulButton::OnDeselect(engine::ui::BaseEventData&) { HandleDeselect(); }

// Shared by the wake step and the deselect event. While SetSelected holds the selection, moving
// the focus elsewhere does not clear it.
void StatefulButton::HandleDeselect() {
  if (SelectionLocked) return;
  Selected = false;
  UpdateVisualState();
}

void StatefulButton::RestartFaderUnless(bool first, bool second) {
  if (UIMaterialFaders* fader = Fader.Get(); fader != nullptr && !first && !second) fader->RestartFade();
}

// Waits one frame and then tests the cursor again, as the button may have moved or the cursor left
// by then. It only ever turns hover on; turning it off is left to the exit event and
// ResetVisualState.
engine::Coroutine StatefulButton::ReleaseRoutine() {
  co_await engine::NextFrame();
  const auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr || !PointerFollower::IsSoftwareCursorOver(*rect)) co_return;
  Hovered = true;
  RestartFaderUnless(Selected, Marked);
  UpdateVisualState();
}

void StatefulButton::OnDestroy() {
  // The button owns the copy, and a fader that shares it leaves it alone.
  if (engine::Material* material = MaterialInstance.Get()) engine::Material::Destroy(material);
}

}  // namespace gamecore
