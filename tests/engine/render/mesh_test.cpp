// Meshes: submesh ranges and bounds, upload.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using MeshTest = testing::RuntimeTest;

// Builds a mesh of two submeshes over shared vertices and checks that index ranges and bounds
// follow from what was set, before and after upload.
TEST_F(MeshTest, SubmeshesKeepTheirRangesAndBounds) {
  Mesh* mesh = Mesh::Create("M");
  mesh->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {-4, 0, 1}};
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({0, 3, 2, 2, 3, 1}, 1);
  mesh->SetTriangles({0, 0, 0}, 5);  // outside the count: ignored
  // The second submesh's six indices come after the first one's three.
  EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 3);
  EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 6);
  EXPECT_EQ(mesh->GetSubMesh(0).bounds.Max(), (Vector3{2, 2, 0}));
  EXPECT_EQ(mesh->GetSubMesh(1).bounds.Min(), (Vector3{-4, 0, 0}));
  // Vertex x runs from -4 to 2, which gives 6.
  EXPECT_EQ(mesh->bounds().Size(), (Vector3{6, 2, 1}));
  // An unknown submesh reads as an empty range.
  EXPECT_EQ(mesh->GetSubMesh(7).indexCount, 0);
  EXPECT_TRUE(mesh->isReadable());
  mesh->UploadMeshData(true);
  EXPECT_FALSE(mesh->isReadable());
  EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2}));
  Mesh::Destroy(mesh);
}

}  // namespace
}  // namespace engine
