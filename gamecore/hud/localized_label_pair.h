// LocalizedLabelPair: a label localized from one fixed key, kept current on language change,
// and an object it hides when enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class LocalizedLabelPair : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Label;
  engine::Ref<engine::GameObject> HiddenObject;

  void Relocalize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription languageSubscription_;
};

}  // namespace gamecore
