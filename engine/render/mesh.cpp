// Mesh storage, submesh ranges and bounds.
#include "engine/render/mesh.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine {

// Stores triangle indices per submesh and derives each submesh's descriptor and the mesh's box
// from them and the vertices. Vertices should be filled before SetTriangles, because boxes are
// computed at that moment and don't follow later vertex edits; RecalculateBounds refreshes only
// the whole mesh's box.
Mesh* Mesh::Create(std::string name) { return AssetStore<Mesh>::Add(std::make_unique<Mesh>(std::move(name))); }
void Mesh::Destroy(Mesh* mesh) { AssetStore<Mesh>::Destroy(mesh); }
void Mesh::Reset() { AssetStore<Mesh>::Reset(); }

void Mesh::SetSubMeshCount(int count) {
  const std::size_t n = static_cast<std::size_t>(count < 0 ? 0 : count);
  subMeshes_.resize(n);
  descriptors_.resize(n);
  // Ranges run back to back as if the lists were joined: submeshes of 6 and 3 indices get starts 0
  // and 6.
  int start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    descriptors_[i].indexStart = start;
    descriptors_[i].indexCount = static_cast<int>(subMeshes_[i].size());
    start += descriptors_[i].indexCount;
  }
}

Bounds Mesh::BoundsOf(const std::vector<int>& indices) const {
  Bounds box;
  bool first = true;
  for (int index : indices) {
    // Indices that name no vertex are skipped; if none is left, the default box is returned.
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) continue;
    const Vector3 v = vertices[static_cast<std::size_t>(index)];
    if (first) {
      // The first vertex seeds a zero-size box, so the default box's own position never counts.
      box = Bounds(v, Vector3::Zero());
      first = false;
    } else {
      box.Encapsulate(v);
    }
  }
  return box;
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
  if (submesh < 0 || submesh >= SubMeshCount()) return;
  subMeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
  // Same count, called to recompute the ranges, since a new length shifts the start of every later
  // submesh.
  SetSubMeshCount(SubMeshCount());
  for (std::size_t i = 0; i < subMeshes_.size(); ++i) descriptors_[i].bounds = BoundsOf(subMeshes_[i]);
  RecalculateBounds();
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= SubMeshCount()) return {};
  return subMeshes_[static_cast<std::size_t>(submesh)];
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
  if (index < 0 || index >= SubMeshCount()) return {};
  return descriptors_[static_cast<std::size_t>(index)];
}

void Mesh::RecalculateBounds() {
  std::vector<int> all(vertices.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  bounds_ = BoundsOf(all);
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
  if (markNoLongerReadable) readable_ = false;
}

}  // namespace engine
