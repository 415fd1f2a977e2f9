// Tests of the video player: play on awake with a clip given after it was made, the recorded
// target and flags, no clip, and stopping when disabled.
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using VideoPlayerTest = testing::RuntimeTest;

TEST_F(VideoPlayerTest, PlaysOnAwakeTheClipGivenBeforeItsStartIntoItsTarget) {
  auto* player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
  player->clip = VideoClip::Create("intro", 4.0);
  player->targetTexture = RenderTexture::Create(1280, 640, 24, 0);
  player->isLooping = true;
  player->audioOutput = false;
  EXPECT_FALSE(player->IsPlaying());
  StepFrames(1);
  EXPECT_TRUE(player->IsPlaying());
  ASSERT_EQ(VideoPlayer::Log().size(), 1u);
  const VideoPlayer::Record& record = VideoPlayer::Log().front();
  EXPECT_EQ(record.clip, "intro");
  EXPECT_EQ(record.width, 1280);
  EXPECT_EQ(record.height, 640);
  EXPECT_TRUE(record.looping);
  EXPECT_FALSE(record.audio);

  player->SetEnabled(false);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, WithoutAClipOrWithoutPlayOnAwakeNothingPlays) {
  GameObject::Create("Empty")->AddComponent<VideoPlayer>();
  auto* manual = GameObject::Create("Manual")->AddComponent<VideoPlayer>();
  manual->playOnAwake = false;
  manual->clip = VideoClip::Create("loop");
  StepFrames(2);
  EXPECT_TRUE(VideoPlayer::Log().empty());
  manual->Play();
  EXPECT_TRUE(manual->IsPlaying());
  EXPECT_EQ(VideoPlayer::Log().back().width, 0);  // no target
  VideoClip::Destroy(manual->clip.Get());
  EXPECT_FALSE(manual->IsPlaying());
}

}  // namespace
}  // namespace engine
