// Audio sources: the play clock at unscaled time × pitch, the end of a clip, seeks and the log.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_log.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using AudioSourceTest = testing::RuntimeTest;

// The build scope closes on return, so the source is awake by the time a test gets it.
AudioSource* MakeSource() {
  Runtime::BuildScope build;
  return GameObject::Create("speaker")->AddComponent<AudioSource>();
}

TEST_F(AudioSourceTest, ClockRunsOnUnscaledTimeTimesPitchAndStopsAtTheEnd) {
  AudioSource* source = MakeSource();
  StepFrames(1, 0.25);
  source->clip = AudioClip::CreateSilent("one", 1000, 1, 1000);  // 1 s
  source->SetPitch(2.0f);
  // Scaled time stands still from here, so any progress of the clock must come from unscaled time.
  Time::SetTimeScale(0.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  StepFrames(1, 0.25);
  // 0.25 s at pitch 2 and 1000 samples a second is 0.25 × 2 × 1000 = 500 samples. The next step
  // reaches 1000, the clip's end.
  EXPECT_EQ(source->TimeSamples(), 500);
  StepFrames(1, 0.25);
  EXPECT_FALSE(source->IsPlaying());  // at its end, without a stop
  const auto& log = AudioLog::Entries();
  // Only the play is logged. Reaching the end adds no stop entry, so a reader of the log has to
  // work out the end from length and pitch.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, AudioLogEntry::Kind::Play);
  EXPECT_EQ(log[0].clip, "one");
  EXPECT_EQ(log[0].pitch, 2.0f);
}

// A seek made in the same frame as Play changes the start sample of the play entry already logged
// and adds no entry of its own.
TEST_F(AudioSourceTest, SeekInThePlayFrameIsThePlaysStartSample) {
  AudioSource* source = MakeSource();
  StepFrames(1);
  source->clip = AudioClip::CreateSilent("track", 44100, 2, 44100 * 100);
  source->spatial = true;
  source->GetTransform().SetPosition(Vector3(1, 2, 3));
  source->Play();
  // This is 90 s into a clip of 100 s. The position counts samples per channel, so the two
  // channels do not double it.
  source->SetTimeSamples(44100 * 90);
  EXPECT_EQ(source->TimeSamples(), 44100 * 90);
  // A volume change on a playing source is an entry of its own, which makes the three below: play,
  // volume, stop.
  source->SetVolume(0.5f);
  StepFrames(1);
  source->Stop();
  source->Stop();  // not playing: no second entry
  const auto& log = AudioLog::Entries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].startSample, 44100 * 90);
  EXPECT_TRUE(log[0].spatial);
  EXPECT_EQ(log[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(log[1].kind, AudioLogEntry::Kind::Volume);
  EXPECT_EQ(log[1].volume, 0.5f);
  EXPECT_EQ(log[2].kind, AudioLogEntry::Kind::Stop);
}

// Play without a clip is a quiet no-op: the source does not count as playing and the log stays
// empty.
TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  AudioSource* source = MakeSource();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(AudioLog::Entries().empty());
}

}  // namespace
}  // namespace engine
