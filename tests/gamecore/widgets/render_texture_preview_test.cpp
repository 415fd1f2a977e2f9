// Tests of the camera preview: the texture's size and kind, the old texture's end, no camera.
#include "gamecore/widgets/render_texture_preview.h"

#include "gamecore/foundation/global_events.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Builds a preview and follows its texture through a resize, a disable and a rebuild without a
// camera. Build keeps the object inactive until the scaler, image, optional camera and size are
// set, because activation already makes the first texture. After that, global events or a direct
// Rebuild call drive the preview. The references the tests keep become null once a texture is
// destroyed, which shows whether an old one was really freed or only replaced.
class RenderTexturePreviewTest : public WidgetTest {
 protected:
  RenderTexturePreview* Build(bool withCamera) {
    engine::GameObject* object = RectObject("Preview");
    object->SetActive(false);
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetReferenceResolution({3840, 2160});
    auto* preview = object->AddComponent<RenderTexturePreview>();
    preview->CanvasScaler = scaler;
    preview->RawImage = object->AddComponent<engine::ui::RawImage>();
    if (withCamera) preview->Camera = engine::GameObject::Create("PreviewCamera")->AddComponent<engine::Camera>();
    preview->Width = 800;
    preview->Height = 600;
    object->SetActive(true);
    return preview;
  }
};

TEST_F(RenderTexturePreviewTest, TheTextureFollowsTheWindowHeightAndReplacesTheOldOne) {
  RenderTexturePreview* preview = Build(true);  // 1080 lines against a reference of 2160
  const engine::Ref<engine::RenderTexture> first = preview->Texture;
  ASSERT_NE(first.Get(), nullptr);
  // The size is scaled by window height over reference height: 1080 / 2160 = 0.5, so 800 by 600
  // becomes 400 by 300.
  EXPECT_EQ(first->Width(), 400);
  EXPECT_EQ(first->Height(), 300);
  EXPECT_EQ(first->Depth(), 24);
  EXPECT_EQ(first->Format(), 2);
  EXPECT_EQ(preview->Camera->targetTexture.Get(), first.Get());
  EXPECT_EQ(preview->RawImage->Texture(), first.Get());
  engine::Screen::SetResolution(3840, 2160, false);
  // The event makes the preview rebuild at the new resolution. The factor is now 2160 / 2160 = 1,
  // which gives the full width of 800.
  GlobalEvents::UiScaleChanged().Raise();
  EXPECT_EQ(first.Get(), nullptr);  // released and destroyed
  EXPECT_EQ(preview->Texture->Width(), 800);
  EXPECT_EQ(preview->Camera->targetTexture.Get(), preview->Texture.Get());
  preview->SetEnabled(false);  // no longer listening
  const engine::Ref<engine::RenderTexture> second = preview->Texture;
  GlobalEvents::ViewRefreshRequested().Raise();
  EXPECT_EQ(preview->Texture.Get(), second.Get());
}

TEST_F(RenderTexturePreviewTest, WithoutACameraNothingIsBuiltAndAnOldTextureStays) {
  RenderTexturePreview* preview = Build(false);
  EXPECT_EQ(preview->Texture.Get(), nullptr);
  engine::RenderTexture* kept = engine::RenderTexture::Create(10, 10, 0, 0);
  preview->Texture = kept;
  // Without a camera the rebuild leaves the old texture alone, so the one put in by hand is
  // neither replaced nor released.
  preview->Rebuild();
  EXPECT_EQ(preview->Texture.Get(), kept);
  EXPECT_TRUE(kept->IsCreated());
}

}  // namespace
}  // namespace gamecore::testing
