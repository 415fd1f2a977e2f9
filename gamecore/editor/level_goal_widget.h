// LevelGoalWidget: the level's main goal on the settings panel: goal type, and for type 1 the
// variant and the target, whose options follow the variant's range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class OptionStepper;

class LevelGoalWidget : public engine::Component {
 public:
  struct Range {
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t step;
  };

  engine::Ref<engine::ui::Text> heading;
  engine::Ref<OptionStepper> typeStepper;
  engine::Ref<engine::ui::Text> typeDescription;
  engine::Ref<engine::GameObject> variantRow;
  engine::Ref<engine::ui::Text> variantHeading;
  engine::Ref<OptionStepper> variantStepper;
  engine::Ref<engine::GameObject> targetRow;
  engine::Ref<engine::ui::Text> targetHeading;
  engine::Ref<OptionStepper> targetStepper;

  void BuildOptions();
  void RefreshVariant();
  void RefreshTarget();
  // Bound to the three steppers.
  void OnGoalTypeChanged();
  void OnVariantChanged();
  void OnTargetChanged();

  static Range TargetRange(std::int32_t variant);
  // The target options of a range: minimum, minimum + step, ... up to the maximum.
  static std::vector<std::string> TargetOptions(std::int32_t variant);
  static std::string TypeOptionText(std::int32_t type);
  static std::string TypeDescriptionText(std::int32_t type);
  static std::string VariantOptionText(std::int32_t variant);

 protected:
  void OnEnable() override;

 private:
  // While the widget fills its own steppers, their handlers set no dirty flag.
  bool filling_ = false;
};

}  // namespace gamecore
