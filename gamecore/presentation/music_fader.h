// MusicFader: fades its object's music source in and out over 5 s of unscaled time, whatever
// the game speed or pause state. At most one fade runs; a new fade replaces it.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class MusicFader : public engine::Component {
 public:
  float FadeDuration = 5.0f;

  // The caller has put the clip on the source. Plays it from startMinutes into the clip (the
  // offset is in minutes: the track data's seconds are passed divided by 60) at volume 0,
  // rising linearly to 1.
  void FadeIn(float startMinutes);
  // Falls from 1 to 0, then stops the source.
  void FadeOut();

  engine::AudioSource* Source() const { return Source_.Get(); }
  bool IsFading() const { return ActiveFade.IsRunning(); }

 protected:
  void Awake() override;

 private:
  float Elapsed() const;
  engine::Coroutine FadeInRoutine(float startMinutes);
  engine::Coroutine FadeOutRoutine();

  float FadeStartTime = 0.0f;
  float FromVolume = 0.0f;
  float ToVolume = 1.0f;
  engine::Ref<engine::AudioSource> Source_;
  engine::CoroutineHandle ActiveFade;
};

}  // namespace gamecore
