/*
 * Renders small scenes through a camera looking straight down, runs the thumbnail coroutine and
 * checks the JPEG bytes it hands to its callback. The fixture builds the runner and the tagged
 * camera, a test adds coloured squares, and Capture steps frames until the bytes arrive; Decode
 * then turns them back into pixels that are compared by position. The camera is shared state: a
 * capture has to leave it without a target texture, since the next capture in the same test uses
 * it again.
 */
#include "gamecore/editor/level_thumbnail_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// A decoded JPEG: its size, components, first luminance quantisation entry and RGB rows (top
// first).
struct Decoded {
  int width = 0;
  int height = 0;
  int components = 0;
  int firstLuminanceEntry = 0;
  std::vector<std::uint8_t> rgb;
  // Rows are packed with three bytes per pixel and no padding, so in a 768 wide image (384, 216)
  // starts at byte (216 * 768 + 384) * 3 = 498816. The coordinates must lie inside the image.
  std::array<int, 3> At(int x, int yFromTop) const {
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

Decoded Decode(const std::vector<std::uint8_t>& bytes) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  Decoded out;
  // The header has already filled the tables here. -1 marks an absent table, a value no real entry
  // can have.
  out.firstLuminanceEntry = info.quant_tbl_ptrs[0] != nullptr ? info.quant_tbl_ptrs[0]->quantval[0] : -1;
  // Set between reading the header, which picks a default colour space, and starting the
  // decompression, which fixes the output format.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.components = info.output_components;
  out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the target row is worked out afresh on each
    // pass.
    JSAMPROW row = out.rgb.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(out.width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

// JPEG is lossy, so a channel may be off by up to 12: 51 matches 63 but not 64.
bool Near(std::array<int, 3> a, std::array<int, 3> b) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > 12) return false;
  }
  return true;
}

class LevelThumbnailCaptureTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    // The tag set above is what makes this the main camera; the last test takes it away to get the
    // error.
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Black();
    // Straight down at cell (0, 0) from 300 units up.
    cameraObject->GetTransform().SetPosition({0.0f, 300.0f, 0.0f});
    cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }

  // A flat square of the colour centred at (x, z), half-size h, at height y.
  void Square(float x, float z, float h, engine::Color color, float y = 0.0f) {
    auto* object = engine::GameObject::Create("Square");
    object->GetTransform().SetPosition({x, y, z});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->outline = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    renderer->color = color;
  }

  std::vector<std::uint8_t> Capture() {
    std::vector<std::uint8_t> bytes;
    bool called = false;
    // The callback writes to locals by reference. They are still alive when it runs, because the
    // frames are stepped before this method returns.
    CoroutineRunner::Run(LevelThumbnailCapture([&](std::vector<std::uint8_t> b) {
      bytes = std::move(b);
      called = true;
    }));
    EXPECT_FALSE(called);  // the camera renders a frame later
    StepFrames(2, 1.0 / 60.0);
    EXPECT_TRUE(called);
    // The capture must put back both the camera's target and the active render texture, or later
    // rendering would go to the thumbnail's texture.
    EXPECT_EQ(camera->targetTexture.Get(), nullptr);
    EXPECT_EQ(engine::RenderTexture::Active(), nullptr);
    return bytes;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(LevelThumbnailCaptureTest, TheImageIsAQuality75JpegOfTheMainCameraAtAnyScreenSize) {
  Square(0.0f, 0.0f, 20.0f, engine::Color(0.2f, 0.8f, 0.3f));        // a tile at the centre
  Square(0.0f, 60.0f, 10.0f, engine::Color::Red());                  // north: the image's top
  // Created last but lying 50 units lower, so its yellow would show at the centre if creation
  // order decided instead of depth.
  Square(0.0f, 0.0f, 5.0f, engine::Color(0.9f, 0.9f, 0.1f), -50.0f);  // under the tile: hidden
  for (const auto& screen : {std::pair{1920, 1080}, std::pair{640, 480}}) {
    SCOPED_TRACE(screen.first);
    engine::Screen::SetResolution(screen.first, screen.second, false);
    const Decoded image = Decode(Capture());
    EXPECT_EQ(image.width, 768);
    EXPECT_EQ(image.height, 432);
    EXPECT_EQ(image.components, 3);
    // Quality 75 scales the standard tables by 200 - 2 * 75 = 50 percent, so the first luminance
    // entry 16 becomes (16 * 50 + 50) / 100 = 8 in integer arithmetic.
    EXPECT_EQ(image.firstLuminanceEntry, 8);
    EXPECT_TRUE(Near(image.At(384, 216), {51, 204, 77}));
    EXPECT_TRUE(Near(image.At(5, 5), {0, 0, 0}));
    // Red lies above the centre in the image (north is up on screen).
    int redRow = -1;
    // Scans down the centre column for the first red row. An image stored upside down would have
    // red below row 216.
    for (int y = 0; y < 432; ++y) {
      if (Near(image.At(384, y), {255, 0, 0})) {
        redRow = y;
        break;
      }
    }
    EXPECT_GE(redRow, 0);
    EXPECT_LT(redRow, 216);
    // The covered square still counts as drawn; it is hidden in the pixels, not left out of the
    // render.
    EXPECT_EQ(engine::Camera::RenderLog().back().drawn, 3);
  }
}

TEST_F(LevelThumbnailCaptureTest, WithoutAMainCameraTheCallbackNeverRuns) {
  camera->GetGameObject().SetTag("Untagged");
  bool called = false;
  ExpectLog(engine::LogType::Error, "no main camera");
  CoroutineRunner::Run(LevelThumbnailCapture([&](std::vector<std::uint8_t>) { called = true; }));
  // One frame more than a successful capture is given, so a late callback would be noticed.
  StepFrames(3, 1.0 / 60.0);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace gamecore::testing
