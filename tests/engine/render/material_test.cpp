// Tests of materials: property ids, copies and destruction.
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using MaterialTest = testing::RuntimeTest;

// Checks that a property name maps to one lasting id, that a copied material starts with its
// source's values but shares none of them, and that references to a destroyed material read null.
TEST_F(MaterialTest, PropertyIdsAreStablePerName) {
  const int a = Material::PropertyToId("_Alpha");
  EXPECT_EQ(Material::PropertyToId("_Alpha"), a);
  EXPECT_NE(Material::PropertyToId("_Beta"), a);
}

TEST_F(MaterialTest, ACopyCarriesTheFloatsAndChangesApart) {
  Material* source = Material::Create("Button", "UI/Widget");
  source->SetFloat("_Hover", 0.5f);
  Material* copy = Material::Instantiate(*source);
  EXPECT_EQ(copy->Shader(), "UI/Widget");
  EXPECT_EQ(copy->Name(), "Button (Instance)");
  EXPECT_FLOAT_EQ(copy->GetFloat("_Hover"), 0.5f);
  // Written to the copy only; the source must still read 0.5.
  copy->SetFloat("_Hover", 1.0f);
  EXPECT_FLOAT_EQ(source->GetFloat("_Hover"), 0.5f);
  EXPECT_FLOAT_EQ(copy->GetFloat("_Unset"), 0.0f);
  // An unset float reads as 0, and that read does not create it, so this check comes after the
  // read.
  EXPECT_FALSE(copy->HasFloat(Material::PropertyToId("_Unset")));
}

TEST_F(MaterialTest, DestroyedMaterialsReadAbsent) {
  Ref<Material> ref = Material::Create("Gone");
  Material::Destroy(ref.Get());
  EXPECT_EQ(ref.Get(), nullptr);
  Material::Destroy(nullptr);  // nothing
}

}  // namespace
}  // namespace engine
