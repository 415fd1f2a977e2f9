// The render graph as far as recorded passes need it: unsafe passes with their data record, the
// renderer lists they declare, their no-cull flag and render function. Nothing is culled or
// aliased: a pass runs its function as soon as its builder closes, on a native command buffer
// that is then carried out and logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/command_buffer.h"
#include "engine/render/rt_handle.h"

namespace engine {

// A texture of the frame on the render graph: valid only when the frame provides it.
struct TextureHandle {
  Ref<RTHandle> handle;
  bool IsValid() const { return static_cast<bool>(handle); }
  RTHandle* Get() const { return handle.Get(); }
  friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

// How a pass uses a texture it declares.
namespace AccessFlags {
inline constexpr int Read = 1;
inline constexpr int Write = 2;
inline constexpr int ReadWrite = 3;
}  // namespace AccessFlags

struct RendererListParams {
  CullingResults cullingResults;
  DrawingSettings drawingSettings;
  FilteringSettings filteringSettings;
};

// What a render function is handed.
struct UnsafeGraphContext {
  CommandBuffer cmd;
};

template <class D>
class UnsafePassBuilder {
 public:
  UnsafePassBuilder(std::string name, std::unique_ptr<D> data) : name_(std::move(name)), data_(std::move(data)) {}
  UnsafePassBuilder(UnsafePassBuilder&&) = default;
  UnsafePassBuilder(const UnsafePassBuilder&) = delete;
  // Closing the builder runs the pass.
  ~UnsafePassBuilder() {
    if (!data_) return;
    try {
      Run();
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }

  void UseRendererList(const RendererListHandle&) { ++rendererLists_; }
  // Declares a use of a frame texture; an invalid handle declares nothing.
  void UseTexture(const TextureHandle& texture, int access) {
    if (texture.IsValid()) uses_.push_back({texture.handle.Id(), access});
  }
  void AllowPassCulling(bool allow) { allowPassCulling_ = allow; }
  void SetRenderFunc(std::function<void(D&, UnsafeGraphContext&)> fn) { fn_ = std::move(fn); }

 private:
  void Run() {
    RenderCommand pass;
    pass.kind = RenderCommandKind::GraphPass;
    pass.name = name_;
    pass.allowPassCulling = allowPassCulling_;
    pass.rendererLists = rendererLists_;
    pass.textureUses = uses_;
    RenderLog::Add(std::move(pass));
    if (!fn_) return;
    UnsafeGraphContext context{CommandBuffer(name_)};
    fn_(*data_, context);
    context.cmd.Run();
  }

  std::string name_;
  std::unique_ptr<D> data_;
  std::function<void(D&, UnsafeGraphContext&)> fn_;
  bool allowPassCulling_ = true;
  int rendererLists_ = 0;
  std::vector<TextureUse> uses_;
};

class RenderGraph {
 public:
  // The new pass's data record comes back in data; it lives until the pass has run.
  template <class D>
  UnsafePassBuilder<D> AddUnsafePass(std::string name, D*& data) {
    auto record = std::make_unique<D>();
    data = record.get();
    return UnsafePassBuilder<D>(std::move(name), std::move(record));
  }

  RendererListHandle CreateRendererList(const RendererListParams& params) {
    return RendererListHandle{std::make_shared<const RendererList>(
        RendererList{params.cullingResults, params.drawingSettings, params.filteringSettings})};
  }
};

}  // namespace engine
