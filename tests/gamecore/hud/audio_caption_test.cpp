// AudioCaption: a caption over a source that never started hides inside Show; one over a 1-s
// clip hides when the clip ends; disabling hides it and stops the watching.
#include "gamecore/hud/audio_caption.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class AudioCaptionTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Caption");
    captionComponent = object->AddComponent<AudioCaption>();
    graphic = engine::GameObject::Create("Graphic", object)->AddComponent<engine::ui::Text>();
    graphic->SetEnabled(false);
    captionComponent->caption = graphic;
    captionComponent->captionText = graphic;
    source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::CreateSilent("one-second", 1000, 1, 1000);
  }

  AudioCaption* captionComponent = nullptr;
  engine::ui::Text* graphic = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioCaptionTest, ANeverStartedSourceHidesTheCaptionInsideShow) {
  captionComponent->Show("line", source);
  EXPECT_EQ(graphic->GetText(), "line");
  EXPECT_FALSE(graphic->Enabled());
}

TEST_F(AudioCaptionTest, AOneSecondClipHidesTheCaptionWhenItEnds) {
  source->Play();
  captionComponent->Show("line", source);
  EXPECT_TRUE(graphic->Enabled());
  StepFrames(9, 0.1);
  EXPECT_TRUE(graphic->Enabled());
  StepFrames(3, 0.1);
  EXPECT_FALSE(graphic->Enabled());
}

TEST_F(AudioCaptionTest, DisablingHidesTheCaptionAndStopsTheWatch) {
  source->Play();
  captionComponent->Show("line", source);
  captionComponent->SetEnabled(false);
  EXPECT_FALSE(graphic->Enabled());
  graphic->SetEnabled(true);
  StepFrames(15, 0.1);
  EXPECT_TRUE(graphic->Enabled());  // no routine left to hide it
}

}  // namespace
}  // namespace gamecore
