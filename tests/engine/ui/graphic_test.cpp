// Tests of graphics: materials, image size and fill, text font and fitting with their dirty
// marks, and the rebuilds that clear them.
#include "engine/ui/graphic.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

// Places images and texts under one canvas and checks the state they keep: material, size, fill
// and dirty marks. The fixture builds the canvas anew for each test, and Make puts a graphic on
// its own child object there. Setters mark a text dirty only when something really changes, and
// the marks stay until a forced canvas update or a drawn frame rebuilds it.
class GraphicTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  template <class G>
  G* Make(const char* name) {
    GameObject* object = GameObject::Create(name, canvas);
    // The rectangle goes on before the graphic, so a test can use Rect() on the result at once.
    object->AddComponent<RectTransform>();
    return object->AddComponent<G>();
  }
  GameObject* canvas = nullptr;
};

TEST_F(GraphicTest, WithoutItsOwnMaterialAGraphicDrawsWithTheSharedDefault) {
  Image* a = Make<Image>("A");
  Image* b = Make<Image>("B");
  ASSERT_NE(a->GetMaterial(), nullptr);
  EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
  // Works on a copy, so that destroying it below leaves the shared default alone.
  Material* own = Material::Instantiate(*a->GetMaterial());
  a->SetMaterial(own);
  EXPECT_EQ(a->GetMaterial(), own);
  Material::Destroy(own);
  EXPECT_EQ(a->GetMaterial(), Graphic::DefaultMaterial());  // a destroyed copy reads absent
}

TEST_F(GraphicTest, NativeSizeComesFromTheSpriteAndFillStaysWithinOneAndZero) {
  Image* image = Make<Image>("Image");
  Sprite* sprite = Sprite::Create("Icon");
  sprite->SetSize({126.0f, 64.0f});
  image->SetNativeSize();  // no sprite: nothing
  // The rectangle keeps the 100 by 100 it started with.
  EXPECT_EQ(image->Rect()->SizeDelta(), (Vector2{100.0f, 100.0f}));
  image->SetSprite(sprite);
  image->SetNativeSize();
  EXPECT_EQ(image->Rect()->SizeDelta(), (Vector2{126.0f, 64.0f}));
  // Values outside the range are pulled to the nearer end, so 3 reads 1 and -0.5 reads 0, while
  // 0.25 is kept.
  for (auto [set, read] : {std::pair{3.0f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->FillAmount(), read) << set;
  }
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0.5f);
}

TEST_F(GraphicTest, FontAndFittingChangesMarkTheTextUntilItIsRebuilt) {
  Text* text = Make<Text>("Text");
  Font* font = Font::Create("A");
  EXPECT_FALSE(text->IsLayoutDirty());
  text->SetFont(font);
  EXPECT_TRUE(text->IsLayoutDirty());
  EXPECT_TRUE(text->IsVerticesDirty());
  // Rebuilds at once, without stepping a frame, and clears both marks.
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(text->IsLayoutDirty());
  EXPECT_FALSE(text->IsVerticesDirty());
  text->SetFont(font);  // the same font: no change
  // Best fit is already off, so this changes nothing either and the layout stays clean.
  text->SetResizeTextForBestFit(false);
  EXPECT_FALSE(text->IsLayoutDirty());
  text->SetResizeTextForBestFit(true);
  EXPECT_TRUE(text->IsLayoutDirty());
  StepFrames(1);  // the draw rebuilds what it records
  EXPECT_FALSE(text->IsVerticesDirty());
}

}  // namespace
}  // namespace engine::ui
