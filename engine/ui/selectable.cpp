// Selectables: navigation, pointer and selection state; buttons.
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
// Keeps one process-wide list of enabled selectables, which enabling appends to and disabling
// removes from, and searches it for neighbours by direction. The pointer and selection handlers
// only record flags, except that a left press can also move the event system's selection here.
// Button adds a click event on top, reached by a left click or a submit through the same check.
std::vector<Ref<Selectable>>& AllList() {
  static std::vector<Ref<Selectable>> list;
  return list;
}
}  // namespace

const std::vector<Ref<Selectable>>& Selectable::All() { return AllList(); }
void Selectable::Reset() { AllList().clear(); }

void Selectable::OnEnable() { AllList().emplace_back(this); }

// Dead references are swept out along with this one. The flags are cleared here because an exit,
// up or deselect event may not follow, and a re-enabled element would otherwise start out hovered
// or pressed.
void Selectable::OnDisable() {
  auto& list = AllList();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<Selectable>& s) { return s.Id() == Id() || !s.IsAlive(); }),
             list.end());
  pointerInside_ = false;
  pointerDown_ = false;
  hasSelection_ = false;
}

// Without a RectTransform the world position stands in, so such objects still take part in the
// search.
Vector2 Selectable::Center() const {
  if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) {
    const auto r = rect->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  const Vector3 p = GetGameObject().GetTransform().Position();
  return {p.x, p.y};
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
  const Vector2 from = Center();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (const Ref<Selectable>& ref : AllList()) {
    Selectable* other = ref.Get();
    if (other == nullptr || other == this || !other->IsInteractable() ||
        other->navigation_.mode == Navigation::Mode::None) {
      continue;
    }
    const Vector2 to = other->Center();
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float dot = d.x * direction.x + d.y * direction.y;
    // Also drops a candidate at the same centre, whose dot product is 0, before the division by
    // its zero distance.
    if (dot <= 0.0f) continue;
    const float score = dot / d.SqrMagnitude();
    // Searching up from (0, 0), a candidate at (0, 100) scores 100 / 10000 = 0.01, while one at
    // (30, 60) scores 60 / 4500 = 0.013 and wins although it is off the axis. The strict
    // comparison leaves a tie with the element enabled first.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

Selectable* Selectable::FindSelectableOnUp() const {
  using M = Navigation::Mode;
  // Explicit targets bypass the search and its filters, so the caller may get one that is not
  // interactable, or null when none is set. The other three directions work alike.
  if (navigation_.mode == M::Explicit) return navigation_.selectOnUp.Get();
  if (navigation_.mode == M::Automatic || navigation_.mode == M::Vertical) return FindSelectable({0.0f, 1.0f});
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  using M = Navigation::Mode;
  if (navigation_.mode == M::Explicit) return navigation_.selectOnDown.Get();
  if (navigation_.mode == M::Automatic || navigation_.mode == M::Vertical) return FindSelectable({0.0f, -1.0f});
  return nullptr;
}
Selectable* Selectable::FindSelectableOnLeft() const {
  using M = Navigation::Mode;
  if (navigation_.mode == M::Explicit) return navigation_.selectOnLeft.Get();
  if (navigation_.mode == M::Automatic || navigation_.mode == M::Horizontal) return FindSelectable({-1.0f, 0.0f});
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  using M = Navigation::Mode;
  if (navigation_.mode == M::Explicit) return navigation_.selectOnRight.Get();
  if (navigation_.mode == M::Automatic || navigation_.mode == M::Horizontal) return FindSelectable({1.0f, 0.0f});
  return nullptr;
}

void Selectable::Select() {
  EventSystem* system = EventSystem::Current();
  // A selection handler that calls this during a change is ignored rather than starting a nested
  // change.
  if (system == nullptr || system->AlreadySelecting()) return;
  system->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None) {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(&GetGameObject(), e);
  }
  // The press is recorded even when the element is not interactable or takes no navigation; only
  // the selection depends on those.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick_.Raise();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine::ui
