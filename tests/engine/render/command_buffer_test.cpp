// Command buffers: mesh and renderer draws with their material snapshots, targets with mip,
// face and slice, global vectors and keywords.
#include "engine/render/command_buffer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using CommandBufferTest = testing::RuntimeTest;

// Records six commands into one buffer, edits the material, runs the buffer and then reads what
// the run left in the log. The edit sits between recording and Run, so the values expected in the
// log can only come from reading the material at Run, not at the draw call. A final edit after Run
// checks the other side: the logged state is a copy. The log is static, hence the reset before
// anything is recorded.
TEST_F(CommandBufferTest, DrawsLogTheirMaterialAsItStandsWhenCarriedOut) {
  RenderLog::Reset();
  Material* material = Material::Create("M");
  Mesh* mesh = Mesh::Create("Q");
  Renderer* renderer = GameObject::Create("R")->AddComponent<MeshRenderer>();
  CommandBuffer cmd("test");
  cmd.SetRenderTarget(RenderTargetIdentifier::Property(7), 2, 3, 1);
  cmd.SetGlobalVector(9, {1, 2, 3, 4});
  cmd.EnableShaderKeyword("_K");
  cmd.DrawMesh(mesh, Matrix4x4::Identity(), material, 0, 5);
  cmd.DrawRenderer(renderer, material, 2, -1);
  cmd.DrawMesh(mesh, Matrix4x4::Identity(), nullptr, 0, 1);
  material->SetVector(4, {0.5f, 0, 0, 1});
  material->SetMatrix(6, Matrix4x4::Scale({2, 2, 2}));
  material->EnableKeyword("_ON");
  cmd.Run();

  const auto& log = RenderLog::Outside();
  // Each command leaves one entry in recording order: 0 is the target, 3 to 5 are the draws. The
  // assertion ends the test before a short log could be indexed.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].target.mipLevel, 2);
  EXPECT_EQ(log[0].target.cubeFace, 3);
  EXPECT_EQ(log[0].target.depthSlice, 1);
  EXPECT_EQ(Shader::GetGlobalVector(9), (Vector4{1, 2, 3, 4}));
  EXPECT_TRUE(Shader::IsKeywordEnabled("_K"));
  ASSERT_NE(log[3].material, nullptr);
  EXPECT_EQ(log[3].kind, RenderCommandKind::DrawMesh);
  EXPECT_EQ(log[3].mesh, mesh->Id());
  EXPECT_EQ(log[3].shaderPass, 5);
  EXPECT_EQ(log[3].material->material, material->Id());
  EXPECT_EQ(log[3].material->VectorAt(4), (Vector4{0.5f, 0, 0, 1}));
  EXPECT_EQ(log[3].material->matrices.at(6), Matrix4x4::Scale({2, 2, 2}));
  EXPECT_TRUE(log[3].material->HasKeyword("_ON"));
  EXPECT_EQ(log[4].renderer, renderer->Id());
  EXPECT_EQ(log[4].submesh, 2);
  EXPECT_EQ(log[4].shaderPass, -1);
  // A draw without a material is still logged, just with no snapshot.
  EXPECT_EQ(log[5].material, nullptr);
  // The buffer is run directly, not from within a camera's pass, and -1 stands for that.
  EXPECT_EQ(log[0].pass, -1);

  // A later change does not reach an earlier snapshot.
  material->SetVector(4, {9, 9, 9, 9});
  EXPECT_EQ(log[3].material->VectorAt(4), (Vector4{0.5f, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
