// The selectable base of interactive UI elements: interactable flag, navigation to
// neighbours, pointer and selection state.
//
// Engine rules for automatic neighbours: from the element's centre, the candidates are the
// other enabled, interactable selectables whose navigation mode is not None and whose object
// is active; a candidate counts in a direction when the vector to its centre points that way
// (positive dot product); the best has the largest dot product divided by the squared
// distance. Horizontal mode answers only left and right, Vertical only up and down, None
// nothing. Explicit mode answers the stored targets. The wrap-around flag is stored for its
// readers; the search does not wrap.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {

class Selectable;

struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable and active and enabled.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

  const Navigation& GetNavigation() const { return navigation_; }
  void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }

  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  // The automatic search in a window direction.
  Selectable* FindSelectable(Vector2 direction) const;

  // Makes this object the event system's selection (nothing while a change is being sent).
  virtual void Select();

  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  // Enabled selectables in the order they were enabled.
  static const std::vector<Ref<Selectable>>& All();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 Center() const;

  bool interactable_ = true;
  Navigation navigation_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine::ui
