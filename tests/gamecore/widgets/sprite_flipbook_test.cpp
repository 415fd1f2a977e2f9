// Tests of the flipbook: frames by unscaled time from the enable, an empty list each frame.
#include "gamecore/widgets/sprite_flipbook.h"

#include "engine/core/time.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using SpriteFlipbookTest = WidgetTest;

TEST_F(SpriteFlipbookTest, PlaysAtItsRateOfUnscaledTimeAndWraps) {
  engine::GameObject* object = RectObject("Spinner");
  object->SetActive(false);
  auto* book = object->AddComponent<SpriteFlipbook>();
  book->Image = object->AddComponent<engine::ui::Image>();
  for (const char* name : {"a", "b", "c"}) book->Sprites.emplace_back(engine::ui::Sprite::Create(name));
  book->FramesPerSecond = 8;  // one frame per step of 1/8 s (exact in binary)
  StepFrames(5, 0.125);
  object->SetActive(true);  // the clock starts here
  engine::Time::SetTimeScale(0.0f);
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    StepFrames(1, 0.125);
    seen += book->Image->GetSprite()->Name();
  }
  EXPECT_EQ(seen, "bcabc");
}

TEST_F(SpriteFlipbookTest, AnEmptyListIsAnErrorEveryFrame) {
  engine::GameObject* object = RectObject("Empty");
  auto* book = object->AddComponent<SpriteFlipbook>();
  book->Image = object->AddComponent<engine::ui::Image>();
  ExpectLog(engine::LogType::Exception, "sprite list is empty", 3);
  StepFrames(3, 0.1);
}

}  // namespace
}  // namespace gamecore::testing
