// ModifierParameterWidget: the edited layout's parameter of one creature modifier kind (key 0
// to 8): absent, or a value 0 to 99.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class OptionStepper;

class ModifierParameterWidget : public engine::Component {
 public:
  static constexpr std::int32_t kKinds = 9;
  static constexpr std::int32_t kMaxValue = 99;

  std::int32_t modifierKind = 0;  // set in the scene
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<OptionStepper> valueStepper;  // the none caption, then "0" .. "99"

  void Refresh();
  void OnIndexChanged();

  static std::string NameOf(std::int32_t kind);
  static std::string DescriptionOf(std::int32_t kind);
  static engine::ui::Sprite* IconOf(std::int32_t kind);

 protected:
  void OnEnable() override { Refresh(); }

 private:
  bool filling_ = false;
};

}  // namespace gamecore
