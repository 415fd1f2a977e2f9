// The preview's texture.
#include "gamecore/widgets/render_texture_preview.h"

#include "engine/core/application.h"
#include "gamecore/foundation/global_events.h"

namespace gamecore {
namespace {
// Keeps a camera's render texture in step with the window height, rebuilding it on enable and on
// two global events. The handlers are attached only while the component is enabled, and the
// rebuild on enable catches up with changes missed in between.
engine::Delegate<void()> RebuildOf(RenderTexturePreview* self) {
  return engine::Delegate<void()>::Member<&RenderTexturePreview::Rebuild>(self);
}
}  // namespace

void RenderTexturePreview::OnEnable() {
  GlobalEvents::UiScaleChanged().Add(RebuildOf(this));
  GlobalEvents::ViewRefreshRequested().Add(RebuildOf(this));
  Rebuild();
}

void RenderTexturePreview::OnDisable() {
  GlobalEvents::UiScaleChanged().Remove(RebuildOf(this));
  GlobalEvents::ViewRefreshRequested().Remove(RebuildOf(this));
}

void RenderTexturePreview::Rebuild() {
  engine::Camera* camera = Camera.Get();
  if (camera == nullptr) return;
  // With a reference height of 1080 and a window 1440 high the factor is 1.333, so a Width of 300
  // gives a texture 400 wide.
  const float factor = static_cast<float>(engine::Screen::Height()) / CanvasScaler->ReferenceResolution().y;
  const float w = Width * factor;
  const float h = Height * factor;
  // Each rebuild makes a new texture, so the old one is destroyed first or they would pile up.
  if (engine::RenderTexture* old = Texture.Get()) {
    old->Release();
    engine::RenderTexture::Destroy(old);
  }
  Texture = engine::RenderTexture::Create(w, h, kDepthBits, kHalfFloatFormat);
  camera->targetTexture = Texture.Get();
  if (engine::ui::RawImage* image = RawImage.Get()) image->SetTexture(Texture.Get());
}

}  // namespace gamecore
