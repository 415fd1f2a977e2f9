// Screen captures.
#include "engine/render/screen_capture.h"

#include <fstream>

#include "engine/core/application.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"

namespace engine {

// Renders the main camera into a temporary texture, copies that into a readable texture, encodes
// it and writes the file. The camera's target and the active texture are borrowed on the way and
// put back, and both temporaries are destroyed before the file is opened.
bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize, int quality) {
  if (superSize < 1) return false;
  const int width = Screen::Width() * superSize;
  const int height = Screen::Height() * superSize;
  if (width <= 0 || height <= 0) return false;
  RenderTexture* target = RenderTexture::Create(width, height, 24, 0);
  Camera* camera = Camera::Main();
  if (camera != nullptr) {
    RenderTexture* previous = camera->targetTexture.Get();
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture = previous;
  }
  RenderTexture* active = RenderTexture::Active();
  // ReadPixels takes its source from the active texture, so the target must be active during the
  // copy.
  RenderTexture::SetActive(target);
  Texture2D* readback = Texture2D::Create(width, height, TextureFormat::RGB24, false);
  readback->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  readback->Apply();
  RenderTexture::SetActive(active);
  RenderTexture::Destroy(target);
  const std::vector<std::uint8_t> bytes = ImageConversion::EncodeToJPG(*readback, quality);
  Texture2D::Destroy(readback);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing here makes a failed write show in the result instead of passing unnoticed when the
  // stream closes.
  return static_cast<bool>(out.flush());
}

}  // namespace engine
