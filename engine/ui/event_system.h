// The UI event system as far as input code needs it: which object holds the UI selection.
// The current event system is the first one enabled that is still enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  // None when no event system is enabled.
  static EventSystem* Current();

  // The selected object; none when nothing is selected or it was destroyed.
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<GameObject> selected_;
};

}  // namespace engine::ui
