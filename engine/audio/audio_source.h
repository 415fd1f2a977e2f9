// Audio sources as data: a source plays its clip on a clock of unscaled time × pitch, from a
// start sample to the clip's end (then it reports itself stopped; it does not loop). Nothing
// is heard: what would be heard goes to the audio log (audio_log.h). Main thread only.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  // Positional sources are heard where their object stands; the others are two-dimensional.
  bool spatial = false;
  // A looping source plays its clip over and over until stopped.
  bool loop = false;

  float Volume() const { return volume_; }
  // Clamped to 0..1; every change is logged.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // A change while playing keeps the current position and runs on at the new rate.
  void SetPitch(float pitch);

  // Starts the clip from its beginning (logged); nothing without a clip.
  void Play();
  // Stops; logged when it was playing.
  void Stop();
  // Started, the clip still there, and the clock not yet at the clip's end.
  bool IsPlaying() const;

  // The playback position in sample frames: the clock's position while playing, else where it
  // was left. Setting it while playing seeks (a seek in the frame of the play is logged as the
  // play's start sample); values are clamped to the clip.
  int TimeSamples() const;
  void SetTimeSamples(int samples);

 protected:
  void OnDisable() override;

 private:
  int ClockSamples() const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool started_ = false;
  int startSample_ = 0;
  double startTime_ = 0.0;
  int stoppedAt_ = 0;
  long long playFrame_ = -1;
};

}  // namespace engine
