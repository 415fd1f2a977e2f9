// A fill image showing value / maximum (a maximum of 0 or below counts as 1; the image keeps
// the fill within 0 to 1).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ValueFillBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> FillImage;
  std::int32_t Value = 0;
  std::int32_t Maximum = 0;

  void SetValue(std::int32_t value);
  void SetMaximum(std::int32_t maximum);
  void Refresh();
  std::int32_t GetValue() const { return Value; }
  std::int32_t GetMaximum() const { return Maximum; }
};

}  // namespace gamecore
