// The thumbnail capture routine.
#include "gamecore/editor/level_thumbnail_capture.h"

#include "engine/core/log.h"
#include "engine/coro/waits.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"

namespace gamecore {

// Points the main camera at an off-screen target, waits one frame, renders it, copies the pixels
// into a readable texture and encodes that. The camera and both textures are held as refs across
// the wait. Camera and readback are looked up again afterwards, because either may have been
// destroyed in the meantime.
engine::Coroutine LevelThumbnailCapture(std::function<void(std::vector<std::uint8_t>)> callback) {
  engine::Ref<engine::RenderTexture> target(engine::RenderTexture::Create(kThumbnailWidth, kThumbnailHeight, 24, 0));
  engine::Ref<engine::Camera> camera(engine::Camera::Main());
  if (camera.Get() == nullptr) {
    engine::Debug::LogError("LevelThumbnailCapture: there is no main camera to capture");
    engine::RenderTexture::Destroy(target.Get());
    co_return;
  }
  camera->targetTexture = target;
  engine::Ref<engine::Texture2D> readback(
      engine::Texture2D::Create(kThumbnailWidth, kThumbnailHeight, engine::TextureFormat::RGB24, false));
  co_await engine::NextFrame();

  if (engine::Camera* live = camera.Get()) live->Render();
  // ReadPixels copies from the active render target, so the target has to be active before the
  // read.
  engine::RenderTexture::SetActive(target.Get());
  if (engine::Texture2D* texture = readback.Get()) {
    texture->ReadPixels(engine::Rect(0.0f, 0.0f, kThumbnailWidth, kThumbnailHeight), 0, 0);
    texture->Apply();
  }
  // Camera and active target both let go of the texture before it is destroyed, so neither is left
  // rendering into a dead one.
  if (engine::Camera* live = camera.Get()) live->targetTexture = nullptr;
  engine::RenderTexture::SetActive(nullptr);
  engine::RenderTexture::Destroy(target.Get());
  std::vector<std::uint8_t> bytes;
  if (engine::Texture2D* texture = readback.Get()) {
    bytes = engine::ImageConversion::EncodeToJPG(*texture, kThumbnailQuality);
    engine::Texture2D::Destroy(texture);
  }
  // If the readback texture did not survive the wait, the callback still runs, with an empty
  // vector.
  if (callback) callback(std::move(bytes));
}

}  // namespace gamecore
