// Cameras as data: a perspective projection over the whole screen, and the conversion of
// screen points into world rays. Screen points are pixels from the bottom-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_types.h"

namespace engine {

class Camera : public Component {
 public:
  // The tag that makes a camera the main one.
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Where the camera draws: none for the screen.
  Ref<RenderTexture> targetTexture;
  // What a render fills the target with before it draws.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // What kind of view the camera renders (the engine's numbers).
  enum class Type : int { Game = 1, SceneView = 2, Preview = 4, Reflection = 8 };
  Type cameraType = Type::Game;
  // The layers it renders (bit n: layer n).
  int cullingMask = -1;
  // Whether the pipeline runs post-processing for it.
  bool renderPostProcessing = true;
  // Samples of the screen target (a target texture brings its own description).
  int msaaSamples = 1;
  // Depth bits of the screen target.
  int depthBufferBits = 24;

  // The description of what the camera draws into: the target texture's size and format, else
  // the screen's size in the default format, with this camera's samples and depth bits.
  RenderTextureDescriptor TargetDescriptor() const;

  // Renders the six faces chosen by faceMask into a cube texture. Nothing is drawn; the capture
  // is logged with the culling mask and far plane in force. False without a cube texture.
  bool RenderToCubemap(RenderTexture* cubemap, int faceMask);

  // World to camera space: the camera's transform inverted (scale ignored), with z flipped so
  // the view looks along -z; camera-to-world is its inverse.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // The first enabled camera (in enable order) whose object is active and tagged
  // kMainCameraTag; none when there is none.
  static Camera* Main();
  // The enabled cameras on active objects, in enable order.
  static std::vector<Camera*> AllCameras();

  // The screen's size in pixels (at least 1 each).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // The ray from the near plane through the screen point (x, y; z is ignored), for one eye.
  Ray ScreenPointToRay(Vector3 position) const;
  // The world point in viewport space, for one eye: x and y from 0 to 1 over the view
  // (bottom-left 0, 0), z the depth along the view axis in world units, negative behind the
  // camera (x and y are then mirrored through the centre, as the projection gives them).
  Vector3 WorldToViewportPoint(Vector3 position) const;
  // The world point at a screen point (x, y in pixels) z world units deep along the view
  // axis, for one eye; the inverse of the projection above.
  Vector3 ScreenToWorldPoint(Vector3 position) const;

  // The render pipeline's explicit refresh of this camera's volume stack (the blended
  // post-processing settings). Each refresh is recorded with its frame.
  void UpdateVolumeStack();
  struct VolumeStackUpdate {
    std::int64_t frame = 0;
    Ref<Camera> camera;
  };
  static const std::vector<VolumeStackUpdate>& VolumeStackUpdates();

  // Renders once into the target texture as a software raster: the background colour, then
  // the outline of every active, enabled renderer wholly in front of the near plane, projected
  // by this camera, filled far to near (by the mean depth of its points). Without a target
  // nothing is drawn. Each render is logged.
  void Render();
  struct RenderRecord {
    std::int64_t frame = 0;
    Ref<Camera> camera;
    Ref<RenderTexture> target;  // none: the screen
    int width = 0;
    int height = 0;
    int drawn = 0;  // renderers filled
  };
  static const std::vector<RenderRecord>& RenderLog();

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
