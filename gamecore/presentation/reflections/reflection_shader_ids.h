// ReflectionShaderIds: the 50 shader property ids the reflection passes share, numbered 0 to 49,
// each the engine's id of its property name, taken once before first use.
#pragma once

#include <array>

namespace gamecore {

class ReflectionShaderIds {
 public:
  static constexpr int kCount = 50;
  // The property id of entry index (0..49).
  static int Id(int index);
  // The entry an id belongs to; -1 for an id outside the table.
  static int IndexOf(int propertyId);

 private:
  static const std::array<int, kCount>& Table();
};

}  // namespace gamecore
