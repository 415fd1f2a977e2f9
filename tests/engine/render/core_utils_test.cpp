// Engine materials from shaders; destruction of render assets.
#include "engine/render/core_utils.h"

#include <gtest/gtest.h>

#include "engine/io/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using CoreUtilsTest = testing::RuntimeTest;

// Follows render assets from creation to destruction and watches what callers still holding on to
// them see. Materials come from a shader that was found by name, textures from a factory
// registered under a resource path. Destroying either kind empties the references to it, and a
// destroyed texture is made afresh by the next load of its path.
TEST_F(CoreUtilsTest, MakesAMaterialOfAShaderAndNoneWithoutOne) {
  Shader::Register("Test/Effect", {"A"}, 2000);
  Material* material = CoreUtils::CreateEngineMaterial(Shader::Find("Test/Effect"));
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Shader(), "Test/Effect");
  // Announced before the call that logs it. The name was never registered, so there is no shader
  // to build from and the result is null.
  ExpectLog(LogType::Error, "no shader given");
  EXPECT_EQ(CoreUtils::CreateEngineMaterial(Shader::Find("Test/Missing")), nullptr);

  const Ref<Material> ref(material);
  Mesh* mesh = Mesh::Create();
  const Ref<Mesh> meshRef(mesh);
  CoreUtils::Destroy(material);
  CoreUtils::Destroy(mesh);
  CoreUtils::Destroy(nullptr);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(meshRef);
}

TEST_F(CoreUtilsTest, TexturesByResourcePathAndTheirFloatPixels) {
  int made = 0;
  Texture2D::RegisterResource("Noise/Tex", [&] {
    ++made;
    return Texture2D::Create(4, 1, TextureFormat::RHalf, 1, true);
  });
  Texture2D* texture = Resources::Load<Texture2D>("Noise/Tex");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(Resources::Load<Texture2D>("Noise/Tex"), texture);
  EXPECT_EQ(Resources::Load<Texture2D>("Noise/None"), nullptr);
  CoreUtils::Destroy(texture);
  EXPECT_NE(Resources::Load<Texture2D>("Noise/Tex"), nullptr);
  // The first load and the one after Destroy ran the factory; the repeated load and the unknown
  // path did not.
  EXPECT_EQ(made, 2);

  Texture2D* lookup = Resources::Load<Texture2D>("Noise/Tex");
  lookup->SetPixels(0, 0, 4, 1, {{0.25f, 0, 0, 0}, {1.5f, 0, 0, 0}, {0, 0, 0, 0}, {-1, 0, 0, 0}});
  lookup->SetPixels(0, 0, 5, 1, {});  // outside: nothing
  EXPECT_EQ(lookup->GetPixelColor(1, 0).r, 1.5f);
  EXPECT_EQ(lookup->GetPixelColor(3, 0).r, -1.0f);
  // The 8-bit read clamps 1.5 to 255, while the float read above returns it whole.
  EXPECT_EQ(lookup->GetPixel(1, 0).r, 255);
  EXPECT_TRUE(lookup->IsLinear());
  lookup->Apply(true, true);
  EXPECT_FALSE(lookup->isReadable());
}

}  // namespace
}  // namespace engine
