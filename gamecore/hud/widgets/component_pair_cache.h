// ComponentPairCache: keeps its object's engine button and localized text slots at hand and
// has the registered interface refreshers re-apply their content when the pointer clicks it,
// it is selected or it is submitted.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "gamecore/hud/widgets/localized_text_slots.h"

namespace gamecore {

class ComponentPairCache : public engine::Component,
                           public engine::ui::IPointerClickHandler,
                           public engine::ui::ISelectHandler,
                           public engine::ui::ISubmitHandler {
 public:
  engine::Ref<engine::ui::Button> cachedButton;
  // Set in the scene; nothing here reads them.
  engine::Ref<engine::Object> firstReference;
  engine::Ref<engine::Object> secondReference;
  engine::Ref<LocalizedTextSlots> cachedTextSlots;
  engine::Ref<engine::Object> furtherReference;

  // Fills an empty or dead slot with the component of that kind on this object, when there is one.
  template <class T>
  void CacheComponent(engine::Ref<T>& slot) {
    if (slot.Get() != nullptr) return;
    if (T* found = GetComponent<T>()) slot = found;
  }

  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnSubmit(engine::ui::BaseEventData& e) override;

 protected:
  void Awake() override;
};

}  // namespace gamecore
