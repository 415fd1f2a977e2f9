// The shared reflection property ids.
#include "gamecore/presentation/reflections/reflection_shader_ids.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/material.h"
#include "gamecore/presentation/reflections/reflection_names.h"

namespace gamecore {
namespace {

// Walks each index below kCount and checks that IndexOf undoes Id, which also proves the ids
// distinct, and that Id agrees with PropertyToId on the name table. An unlisted name gives -1,
// while index 50 throws.
TEST(ReflectionShaderIdsTest, FiftyDistinctIdsEachFoundByItsIndex) {
  for (int i = 0; i < ReflectionShaderIds::kCount; ++i) {
    EXPECT_EQ(ReflectionShaderIds::IndexOf(ReflectionShaderIds::Id(i)), i);
    EXPECT_EQ(ReflectionShaderIds::Id(i), engine::Material::PropertyToId(reflection_names::kPropertyNames[i]));
  }
  EXPECT_EQ(ReflectionShaderIds::IndexOf(engine::Material::PropertyToId("_NotAReflectionProperty")), -1);
  EXPECT_THROW(ReflectionShaderIds::Id(50), std::out_of_range);
}

}  // namespace
}  // namespace gamecore
