// The render pipeline's small value types: target descriptions, target identifiers, pass events
// and inputs, shader-pass tags, filtering and drawing settings.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Camera;
class Material;

// Colour formats of render targets (the numbers the render texture's format field holds).
namespace RenderTextureFormat {
inline constexpr int ARGB32 = 0;
inline constexpr int Depth = 1;  // depth only, no colour
inline constexpr int ARGBHalf = 2;
inline constexpr int Default = 7;
inline constexpr int DefaultHDR = 9;
inline constexpr int RGHalf = 13;
inline constexpr int RHalf = 15;
}  // namespace RenderTextureFormat

enum class TextureDimension : int { Tex2D = 2, Cube = 4 };

// Depth-stencil formats the depth-bit setter picks.
namespace DepthStencilFormat {
inline constexpr int None = 0;
inline constexpr int D16 = 16;
inline constexpr int D24S8 = 24;
inline constexpr int D32S8 = 32;
}  // namespace DepthStencilFormat

struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  int colorFormat = RenderTextureFormat::Default;
  int msaaSamples = 1;
  TextureDimension dimension = TextureDimension::Tex2D;

  int DepthBufferBits() const { return depthBufferBits_; }
  int DepthStencilFormatValue() const { return depthStencilFormat_; }
  // Sets the bits and picks the matching depth-stencil format (0: none, up to 16, up to 24,
  // more).
  void SetDepthBufferBits(int bits) {
    depthBufferBits_ = bits;
    depthStencilFormat_ = bits <= 0    ? DepthStencilFormat::None
                          : bits <= 16 ? DepthStencilFormat::D16
                          : bits <= 24 ? DepthStencilFormat::D24S8
                                       : DepthStencilFormat::D32S8;
  }

  friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;

 private:
  int depthBufferBits_ = 0;
  int depthStencilFormat_ = DepthStencilFormat::None;
};

// Where a command draws or what it binds: a shader property's temporary, a handle's texture, or
// the camera's own target.
struct RenderTargetIdentifier {
  enum class Kind { None, PropertyName, Texture, CameraTarget };
  Kind kind = Kind::None;
  int propertyId = 0;
  ObjectId texture;
  int mipLevel = 0;
  int cubeFace = -1;     // -1: none
  int depthSlice = -1;   // -1: all

  static RenderTargetIdentifier Property(int id) { return {Kind::PropertyName, id, {}, 0, -1, -1}; }
  static RenderTargetIdentifier Camera() { return {Kind::CameraTarget, 0, {}, 0, -1, -1}; }

  friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

// When a pass runs within a camera's frame (passes sort by it, stably).
namespace RenderPassEvent {
inline constexpr int BeforeRenderingOpaques = 250;
inline constexpr int AfterRenderingOpaques = 300;
inline constexpr int AfterRenderingTransparents = 500;
}  // namespace RenderPassEvent

// The camera inputs a pass asks for.
namespace ScriptableRenderPassInput {
inline constexpr int None = 0;
inline constexpr int Depth = 1;
inline constexpr int Normal = 2;
inline constexpr int Color = 4;
inline constexpr int Motion = 8;
}  // namespace ScriptableRenderPassInput

namespace ClearFlag {
inline constexpr int None = 0;
inline constexpr int Color = 1;
inline constexpr int Depth = 2;
inline constexpr int Stencil = 4;
inline constexpr int All = 7;
}  // namespace ClearFlag

// A shader pass's tag, as a process-wide id of its name.
struct ShaderTagId {
  int id = 0;
  static ShaderTagId Of(const std::string& name);
  const std::string& Name() const;
  friend bool operator==(ShaderTagId, ShaderTagId) = default;
};

struct RenderQueueRange {
  int lowerBound = 0;
  int upperBound = 5000;
  static RenderQueueRange Opaque() { return {0, 2500}; }
  static RenderQueueRange Transparent() { return {2501, 5000}; }
  static RenderQueueRange All() { return {0, 5000}; }
  friend bool operator==(const RenderQueueRange&, const RenderQueueRange&) = default;
};

struct SortingLayerRange {
  short lowerBound = SHRT_MIN;
  short upperBound = SHRT_MAX;
  friend bool operator==(const SortingLayerRange&, const SortingLayerRange&) = default;
};

struct FilteringSettings {
  RenderQueueRange renderQueueRange = RenderQueueRange::All();
  int layerMask = -1;
  unsigned renderingLayerMask = 0xFFFFFFFFu;
  unsigned batchLayerMask = 0xFFFFFFFFu;
  bool excludeMotionVectorObjects = false;
  SortingLayerRange sortingLayerRange;
  friend bool operator==(const FilteringSettings&, const FilteringSettings&) = default;
};

// How a draw orders what it draws: ours sort by sorting layer, then render queue, then nearest
// first for the opaque criteria, farthest first for the transparent ones.
namespace SortingCriteria {
inline constexpr int None = 0;
inline constexpr int CommonOpaque = 59;
inline constexpr int CommonTransparent = 23;
}  // namespace SortingCriteria

struct DrawingSettings {
  std::vector<ShaderTagId> shaderPassNames;
  int sortingCriteria = SortingCriteria::CommonOpaque;
  Ref<Camera> camera;
  // Every drawn renderer uses this material's pass instead of its own, when set.
  Ref<Material> overrideMaterial;
  int overrideMaterialPassIndex = 0;
};

}  // namespace engine
