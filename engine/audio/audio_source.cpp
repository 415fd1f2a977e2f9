// Audio sources: the play clock and its log entries.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Puts the generation in the upper 32 bits and the slot in the lower: slot 5 of generation 2 gives
// 0x200000005. The generation is widened before the shift so that its bits survive it.
std::uint64_t Packed(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.slot; }

}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioLogEntry entry;
  entry.kind = AudioLogEntry::Kind::Volume;
  entry.frame = Time::FrameCount();
  entry.clip = clip ? clip->Name() : std::string();
  entry.volume = volume_;
  entry.source = Packed(Id());
  AudioLog::Add(std::move(entry));
}

// Rebases the clock before storing the new pitch, because ClockSamples multiplies the whole
// elapsed time by pitch_. One second into a 48000 Hz clip at pitch 1, a bare change to 2 would
// jump from sample 48000 to 96000. The position must be read before startTime_ moves.
void AudioSource::SetPitch(float pitch) {
  if (IsPlaying()) {
    startSample_ = ClockSamples();
    startTime_ = Time::UnscaledTime();
  }
  pitch_ = pitch;
}

void AudioSource::Play() {
  AudioClip* playing = clip.Get();
  if (playing == nullptr) return;
  started_ = true;
  startSample_ = 0;
  startTime_ = Time::UnscaledTime();
  playFrame_ = Time::FrameCount();
  AudioLogEntry entry;
  entry.kind = AudioLogEntry::Kind::Play;
  entry.frame = Time::FrameCount();
  entry.clip = playing->Name();
  entry.spatial = spatial;
  entry.position = GetTransform().Position();
  entry.pitch = pitch_;
  entry.source = Packed(Id());
  AudioLog::Add(std::move(entry));
}

// Both the playing state and the position are read before started_ is cleared, since IsPlaying and
// TimeSamples depend on it. A source that already ran to its end keeps its position but logs no
// stop.
void AudioSource::Stop() {
  const bool wasPlaying = IsPlaying();
  stoppedAt_ = TimeSamples();
  started_ = false;
  if (!wasPlaying) return;
  AudioLogEntry entry;
  entry.kind = AudioLogEntry::Kind::Stop;
  entry.frame = Time::FrameCount();
  entry.clip = clip ? clip->Name() : std::string();
  entry.spatial = spatial;
  entry.source = Packed(Id());
  AudioLog::Add(std::move(entry));
}

int AudioSource::ClockSamples() const {
  const AudioClip* playing = clip.Get();
  if (playing == nullptr) return 0;
  const double elapsed = Time::UnscaledTime() - startTime_;
  double at = static_cast<double>(startSample_) + std::floor(elapsed * pitch_ * playing->Frequency());
  // Wrapping keeps a looping position below the clip's length, so IsPlaying stays true: position
  // 60000 in a 48000-sample clip becomes 12000. The length check avoids fmod by zero.
  if (loop && started_ && playing->Samples() > 0) at = std::fmod(at, static_cast<double>(playing->Samples()));
  return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(playing->Samples())));
}

bool AudioSource::IsPlaying() const {
  const AudioClip* playing = clip.Get();
  if (!started_ || playing == nullptr) return false;
  return ClockSamples() < playing->Samples();
}

int AudioSource::TimeSamples() const { return started_ ? ClockSamples() : stoppedAt_; }

void AudioSource::SetTimeSamples(int samples) {
  const AudioClip* playing = clip.Get();
  const int limit = playing != nullptr ? playing->Samples() : 0;
  samples = std::clamp(samples, 0, limit);
  if (!started_) {
    stoppedAt_ = samples;
    return;
  }
  startSample_ = samples;
  startTime_ = Time::UnscaledTime();
  // A seek in the frame of the play amends that play's entry instead of adding one; later seeks
  // are not logged.
  if (playFrame_ == Time::FrameCount()) {
    if (AudioLogEntry* play = AudioLog::PlayThisFrame(Packed(Id()))) play->startSample = samples;
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
