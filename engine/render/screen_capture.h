// ScreenCapture: what the window shows, as a JPEG file. The main camera renders into an image
// the window's size times the super-size factor (black where no camera draws), read back and
// encoded at the given quality. Main thread only.
#pragma once

#include <filesystem>

namespace engine {

class ScreenCapture {
 public:
  static constexpr int kQuality = 75;

  // Writes the capture to path (its folder must exist). False, with nothing written or the file
  // left partly written, when the file cannot be written or the factor is below 1.
  static bool CaptureScreenshot(const std::filesystem::path& path, int superSize = 1, int quality = kQuality);
};

}  // namespace engine
