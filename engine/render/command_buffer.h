// Command buffers and the render context. A buffer records commands; executing it on the
// context carries them out in order and logs each one with its arguments in the render log:
// temporary targets (made per camera, by shader property), their release, global textures,
// vectors and keywords, render targets, clears, renderer-list draws, mesh and renderer draws
// (each with a snapshot of its material as it stands when carried out). The context's own draw
// logs at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/render/culling.h"
#include "engine/render/render_log.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_types.h"

namespace engine {

class Material;
class Mesh;
class Renderer;

// What a draw would draw: the culling, drawing and filtering it was made from.
struct RendererList {
  CullingResults culling;
  DrawingSettings drawing;
  FilteringSettings filtering;
};

// A renderer list as the render graph hands it out; an empty handle is invalid and draws nothing.
struct RendererListHandle {
  std::shared_ptr<const RendererList> list;
  bool IsValid() const { return list != nullptr; }
};

class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor, FilterMode filter);
  void ReleaseTemporaryRT(int propertyId);
  void SetGlobalTexture(int propertyId, RenderTargetIdentifier target);
  void SetRenderTarget(RenderTargetIdentifier target);
  // The target at a mip level, cube face (-1: none) and depth slice (-1: all).
  void SetRenderTarget(RenderTargetIdentifier target, int mipLevel, int cubeFace, int depthSlice);
  void SetGlobalVector(int propertyId, Vector4 value);
  void EnableShaderKeyword(const std::string& keyword);
  void DisableShaderKeyword(const std::string& keyword);
  // Draws one submesh of the mesh with a material's shader pass.
  void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex, int shaderPass);
  // Draws one submesh of the renderer with a material's pass; pass -1 draws all its passes.
  void DrawRenderer(Renderer* renderer, Material* material, int submeshIndex, int shaderPass);
  void ClearRenderTarget(int clearFlags, Color color, float depth, int stencil);
  void DrawRendererList(const RendererListHandle& list);

  bool Empty() const { return commands_.empty(); }
  void Clear() { commands_.clear(); }
  // Carries out and logs the recorded commands, in order (the buffer keeps them).
  void Run() const;

 private:
  struct Recorded {
    RenderCommand command;
    RendererListHandle list;
    Ref<Material> material;  // a mesh or renderer draw's
  };
  std::string name_;
  std::vector<Recorded> commands_;
};

class CommandBufferPool {
 public:
  static std::unique_ptr<CommandBuffer> Get(std::string name) { return std::make_unique<CommandBuffer>(std::move(name)); }
  static void Release(std::unique_ptr<CommandBuffer> buffer) { buffer.reset(); }
};

class ScriptableRenderContext {
 public:
  void ExecuteCommandBuffer(const CommandBuffer& buffer) { buffer.Run(); }
  void DrawRenderers(const CullingResults& culling, const DrawingSettings& drawing, const FilteringSettings& filtering);
};

// The temporary targets of the camera being rendered, by shader property.
class RenderTemporaries {
 public:
  static RenderTexture* Get(int propertyId);
  // Frees what the camera's passes left (logged as freed at the camera's end).
  static void FreeAll(ObjectId camera);
  static void Reset();
};

}  // namespace engine
