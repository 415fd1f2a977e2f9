// The music fades: 5 s of unscaled time in and out, the start offset in minutes.
#include "gamecore/presentation/music_fader.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Drives a fader on a silent clip by stepping frames of a chosen length, then reads volume,
// position and the audio log. MakeFader puts the source on the object before the fader and keeps
// it in the fixture. Expected volumes are elapsed time divided by five seconds.
class MusicFaderTest : public testing::GameTest {
 protected:
  MusicFader* MakeFader() {
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("music");
    source = object->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::CreateSilent("track", 44100, 2, 44100 * 100);
    return object->AddComponent<MusicFader>();
  }
  engine::AudioSource* source = nullptr;
};

TEST_F(MusicFaderTest, FadeInStartsAtTheOffsetInMinutesAndRisesInFiveUnscaledSeconds) {
  MusicFader* fader = MakeFader();
  StepFrames(1, 0.1);
  engine::Time::SetTimeScale(0.0f);
  fader->FadeIn(1.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Volume(), 0.0f);
  // 1.5 minutes is 90 s, and 90 * 44100 = 3969000 samples, still inside the 100 s clip.
  EXPECT_EQ(source->TimeSamples(), 3969000);
  // The volume change must be logged before the start, or the first samples would play at the old
  // volume.
  EXPECT_EQ(engine::AudioLog::Entries().front().kind, engine::AudioLogEntry::Kind::Volume);
  EXPECT_EQ(engine::AudioLog::Entries()[1].startSample, 3969000);
  StepFrames(25, 0.1);
  EXPECT_NEAR(source->Volume(), 0.5f, 1e-4f);
  StepFrames(25, 0.1);
  EXPECT_EQ(source->Volume(), 1.0f);
  EXPECT_FALSE(fader->IsFading());
  fader->FadeIn(0.0f);
  EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(MusicFaderTest, FadeOutReplacesAFadeInAndCountsFromOne) {
  MusicFader* fader = MakeFader();
  StepFrames(1, 0.1);
  fader->FadeIn(0.0f);
  StepFrames(20, 0.1);
  EXPECT_NEAR(source->Volume(), 0.4f, 1e-4f);
  fader->FadeOut();
  // The fade out does not continue from 0.4: it jumps to one and falls from there.
  StepFrames(1, 1.0 / 60.0);
  EXPECT_NEAR(source->Volume(), 1.0f - (1.0f / 60.0f) / 5.0f, 1e-4f);  // ~0.9967
  StepFrames(149, 1.0 / 60.0);  // 2.5 s after the call
  EXPECT_NEAR(source->Volume(), 0.5f, 1e-3f);
  EXPECT_TRUE(source->IsPlaying());
  StepFrames(150, 1.0 / 60.0);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(fader->IsFading());
  EXPECT_EQ(engine::AudioLog::Entries().back().kind, engine::AudioLogEntry::Kind::Stop);
}

}  // namespace
}  // namespace gamecore
