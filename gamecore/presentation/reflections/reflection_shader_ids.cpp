// The shared property id table.
#include "gamecore/presentation/reflections/reflection_shader_ids.h"

#include <stdexcept>

#include "engine/render/material.h"
#include "gamecore/presentation/reflections/reflection_names.h"

namespace gamecore {

const std::array<int, ReflectionShaderIds::kCount>& ReflectionShaderIds::Table() {
  // Property ids hold for the process, so the table is computed once and never reset.
  static const std::array<int, kCount> table = [] {
    std::array<int, kCount> ids{};
    for (int i = 0; i < kCount; ++i) ids[i] = engine::Material::PropertyToId(reflection_names::kPropertyNames[i]);
    return ids;
  }();
  return table;
}

int ReflectionShaderIds::Id(int index) {
  if (index < 0 || index >= kCount) throw std::out_of_range("ReflectionShaderIds: index outside 0..49");
  return Table()[static_cast<std::size_t>(index)];
}

int ReflectionShaderIds::IndexOf(int propertyId) {
  for (int i = 0; i < kCount; ++i) {
    if (Table()[static_cast<std::size_t>(i)] == propertyId) return i;
  }
  return -1;
}

}  // namespace gamecore
