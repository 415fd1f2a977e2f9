// Command buffers and the render context. A buffer records commands; executing it on the
// context carries them out in order and logs each one with its arguments in the render log:
// temporary targets (made per camera, by shader property), their release, global textures,
// render targets, clears and renderer-list draws. The context's own draw logs at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/culling.h"
#include "engine/render/render_log.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_types.h"

namespace engine {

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
