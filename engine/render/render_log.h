// The render log: what the pipeline would have drawn, per frame and camera. Each camera's render
// records the camera (id, type, target description, path, the pipeline settings in force), the passes it ran with their events,
// and every command with its arguments; commands outside a camera's render (cube captures, board
// effect stamps and fills) and resource events (handles, textures) go to their own lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/render/render_types.h"

namespace engine {

enum class RenderCommandKind {
  GetTemporary,      // propertyId, descriptor, filter
  ReleaseTemporary,  // propertyId
  SetGlobalTexture,  // propertyId, target
  SetRenderTarget,   // target
  Clear,             // clearFlags, color, depth, stencil
  Draw,              // filtering, tags, sortingCriteria, overrideMaterial/pass, drawn
  GraphPass,         // name, allowPassCulling, rendererLists (declared uses)
  RenderToCubemap,   // camera, faceMask, cullingMask, farClipPlane, texture
  Stamp,             // position, size, value, flag, weight, floats, mode
  Fill,              // value (alpha)
  DrawMesh,          // mesh, matrix, material (snapshot), submesh, shaderPass
  DrawRenderer,      // renderer, material (snapshot), submesh, shaderPass (-1: all passes)
  SetGlobalVector,   // propertyId, vector
  SetKeyword,        // name (the keyword), flag (on)
  ConfigureInput,    // inputs
};

// A texture a render-graph pass declared, with its access (read 1, write 2, both 3).
struct TextureUse {
  ObjectId handle;
  int access = 0;
  friend bool operator==(const TextureUse&, const TextureUse&) = default;
};

struct RenderCommand {
  RenderCommandKind kind = RenderCommandKind::Draw;
  std::string name;
  int propertyId = 0;
  RenderTextureDescriptor descriptor;
  int filterMode = 0;
  RenderTargetIdentifier target;
  int clearFlags = 0;
  Color color;
  float depth = 1.0f;
  int stencil = 0;
  FilteringSettings filtering;
  std::vector<ShaderTagId> tags;
  int sortingCriteria = 0;
  ObjectId overrideMaterial;
  int overridePass = 0;
  std::vector<ObjectId> drawn;  // renderers, in draw order
  bool allowPassCulling = true;
  int rendererLists = 0;
  std::vector<TextureUse> textureUses;
  ObjectId camera;
  int faceMask = 0;
  int cullingMask = 0;
  float farClipPlane = 0.0f;
  ObjectId texture;
  Vector3 position;
  float size = 0.0f;
  float value = 0.0f;
  bool flag = false;
  float weight = 0.0f;
  float floats[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int mode = 0;
  ObjectId mesh;
  ObjectId renderer;
  Matrix4x4 matrix;
  int submesh = 0;
  int shaderPass = 0;
  // The draw's material as it stood when the draw was carried out; none without a material.
  std::shared_ptr<const MaterialSnapshot> material;
  Vector4 vector;
  int inputs = 0;
  // The index of the camera's pass (in run order) that recorded it; -1 outside a pass.
  int pass = -1;
};

struct RenderPassRecord {
  std::string name;
  int renderPassEvent = 0;
};

// The pipeline settings in force for a camera's render: the values of the asset in use (the
// active quality level's, else the default one) and the camera's own shadow switch.
struct RenderSettingsRecord {
  ObjectId asset;  // the pipeline asset the renderer rendered with
  float renderScale = 1.0f;
  int msaaSampleCount = 1;
  float shadowDistance = 0.0f;
  int shadowCascadeCount = 1;
  bool mainLightShadows = false;
  int mainLightShadowResolution = 0;
  bool cameraRendersShadows = true;
};

struct CameraRenderRecord {
  std::int64_t frame = 0;
  ObjectId camera;
  int cameraType = 0;
  RenderTextureDescriptor descriptor;
  bool renderGraph = true;
  RenderSettingsRecord settings;
  std::vector<RenderPassRecord> passes;  // in run order
  std::vector<RenderCommand> commands;
};

enum class RenderResourceEventKind {
  HandleAllocated,
  HandleReleased,
  TextureMade,
  TextureReleased,
  TextureDestroyed,
  TemporaryMade,      // a temporary target of a camera's render
  TemporaryReleased,  // released by a command
  TemporaryFreedAtCameraEnd,
  TextureApplied,  // a texture's pixels uploaded (propertyId: 1 with mip update)
};

struct RenderResourceEvent {
  std::int64_t frame = 0;
  RenderResourceEventKind kind = RenderResourceEventKind::TextureMade;
  std::string name;
  ObjectId object;
  int propertyId = 0;
  int width = 0;
  int height = 0;
  ObjectId camera;  // for temporaries
};

class RenderLog {
 public:
  static const std::vector<CameraRenderRecord>& Cameras();
  static const std::vector<RenderCommand>& Outside();
  static const std::vector<RenderResourceEvent>& Resources();

  // The record of the camera being rendered; none outside a camera's render.
  static CameraRenderRecord* Current();
  static CameraRenderRecord& BeginCamera(CameraRenderRecord record);
  static void EndCamera();
  // To the current camera's record, else to the outside list.
  static void Add(RenderCommand command);
  static void AddResource(RenderResourceEvent event);
  // The pass whose commands follow (-1: none); the pipeline sets it around each pass.
  static void SetCurrentPass(int pass);

  static void Reset();
};

}  // namespace engine
