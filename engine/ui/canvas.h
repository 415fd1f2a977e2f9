// A screen-space overlay canvas: the root of a UI tree. Its rectangle is the window, in pixels
// from the lower-left corner; canvases with a higher sort order are drawn and hit above lower
// ones.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine::ui {

// Overlay: drawn over the window; camera: drawn by a camera on a plane in front of it; world:
// a plane in the scene.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // The camera of camera mode (and world mode's events).
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  // Brings every graphic's layout and geometry up to date now (their dirty marks clear).
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int sortOrder_ = 0;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
};

}  // namespace engine::ui
