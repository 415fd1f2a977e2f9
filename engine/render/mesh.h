// Meshes as data: vertices, texture coordinates, triangle indices split into submeshes with
// their own index range and bounds, and the mesh filter that puts a mesh on an object. Nothing
// is drawn; a draw command names the mesh and submesh it would draw.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// One submesh: a range of the mesh's index list and the box of the vertices it uses.
struct SubMeshDescriptor {
  int indexStart = 0;
  int indexCount = 0;
  Bounds bounds;
};

class Mesh : public Object {
 public:
  explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

  static Mesh* Create(std::string name = "Mesh");
  static void Destroy(Mesh* mesh);
  static void Reset();

  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Sets the count: new submeshes are empty, removed ones drop their indices' ranges.
  void SetSubMeshCount(int count);
  // The submesh's indices; a submesh outside the count is ignored. Its range and bounds follow.
  void SetTriangles(std::vector<int> triangles, int submesh);
  std::vector<int> GetTriangles(int submesh) const;
  // The submesh's descriptor; an empty one outside the count.
  SubMeshDescriptor GetSubMesh(int index) const;
  // The box of every vertex.
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Hands the data to the device; the flag marks it no longer readable from scripts (the data
  // stays here for what the log and tests read).
  void UploadMeshData(bool markNoLongerReadable);
  bool isReadable() const { return readable_; }

 private:
  Bounds BoundsOf(const std::vector<int>& indices) const;

  std::vector<std::vector<int>> subMeshes_;
  std::vector<SubMeshDescriptor> descriptors_;
  Bounds bounds_;
  bool readable_ = true;
};

// The mesh an object's mesh renderer draws.
class MeshFilter : public Component {
 public:
  Ref<Mesh> sharedMesh;
};

}  // namespace engine
