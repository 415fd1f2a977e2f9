// PlayModeSelector: the edited layout's play mode (0 or 1) on the settings panel; the dependent
// object shows only in play mode 0.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class OptionStepper;

class PlayModeSelector : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> heading;
  engine::Ref<OptionStepper> modeStepper;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::Component> dependent;  // its game object is the dependent object

  void BuildOptions();
  void OnModeChanged();
  // Dependent object shown exactly when the stepper shows mode 0.
  void SyncDependentObject();

  static std::string ModeOptionText(std::int32_t mode);
  static std::string ModeDescriptionText(std::int32_t mode);

 protected:
  void OnEnable() override;

 private:
  bool filling_ = false;
};

}  // namespace gamecore
