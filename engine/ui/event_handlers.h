// UI event handler interfaces and the calls that deliver events to them.
//
// Execute sends an event to one object: every component of it implementing the handler, in
// component order, called only while active and enabled. ExecuteHierarchy walks up from the
// object to the first one with such a handler and sends the event there.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct IUpdateSelectedHandler { virtual ~IUpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };

class ExecuteEvents {
 public:
  // The handlers of H on target that may receive events now.
  template <class H>
  static std::vector<H*> Handlers(GameObject* target) {
    std::vector<H*> found;
    if (target == nullptr) return found;
    for (Component* c : target->AllComponents()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c)) found.push_back(h);
    }
    return found;
  }

  template <class H>
  static bool CanHandle(GameObject* target) {
    return !Handlers<H>(target).empty();
  }

  // Sends the event to every handler of target; true when there was one.
  template <class H, class D>
  static bool Execute(GameObject* target, D& data, void (H::*method)(D&)) {
    const std::vector<H*> handlers = Handlers<H>(target);
    // Each handler is looked up again: an earlier one may have destroyed a later one.
    for (H* h : handlers) {
      auto* component = dynamic_cast<Component*>(h);
      const Ref<Component> alive(component);
      if (!alive.IsAlive()) continue;
      (h->*method)(data);
    }
    return !handlers.empty();
  }

  // The first object from root upwards with a handler of H; none when there is none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o != nullptr; o = o->Parent()) {
      if (CanHandle<H>(o)) return o;
    }
    return nullptr;
  }

  // Sends the event to the first handler of H from root upwards; returns that object or none.
  template <class H, class D>
  static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(D&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target != nullptr) Execute<H>(target, data, method);
    return target;
  }
};

}  // namespace engine::ui
