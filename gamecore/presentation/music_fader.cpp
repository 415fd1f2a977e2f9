// The music fades.
#include "gamecore/presentation/music_fader.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"

namespace gamecore {

// Fades the object's audio source by recomputing the volume each frame from the unscaled time
// since the fade began. FadeIn and FadeOut stamp the start time and set the volumes before
// starting their coroutine, because its first step already reads them. Both share these fields and
// one handle, so the running fade is stopped first.
void MusicFader::Awake() { Source_ = GetComponent<engine::AudioSource>(); }

float MusicFader::Elapsed() const { return static_cast<float>(engine::Time::UnscaledTime()) - FadeStartTime; }

void MusicFader::FadeIn(float startMinutes) {
  FadeStartTime = static_cast<float>(engine::Time::UnscaledTime());
  FromVolume = 0.0f;
  ToVolume = 1.0f;
  if (ActiveFade.IsRunning()) StopCoroutine(ActiveFade);
  ActiveFade = StartCoroutine(FadeInRoutine(startMinutes));
}

void MusicFader::FadeOut() {
  FadeStartTime = static_cast<float>(engine::Time::UnscaledTime());
  FromVolume = 1.0f;
  if (ActiveFade.IsRunning()) StopCoroutine(ActiveFade);
  ActiveFade = StartCoroutine(FadeOutRoutine());
}

engine::Coroutine MusicFader::FadeInRoutine(float startMinutes) {
  engine::AudioSource* source = Source_.Get();
  if (source == nullptr) co_return;
  source->SetVolume(FromVolume);
  source->Play();
  const int frequency = source->clip ? source->clip->Frequency() : 0;
  // Minutes become a sample position: 1.5 minutes at 44100 Hz is 1.5 * 60 * 44100 = 3969000.
  // Without a clip the frequency is 0 and so is the position.
  source->SetTimeSamples(static_cast<int>(std::trunc(static_cast<double>(startMinutes) * 60.0 * frequency)));
  while (Elapsed() < FadeDuration) {
    co_await engine::NextFrame();
    // The source may have gone during the wait, so it is tested again after each frame.
    if (!Source_) co_return;
    Source_->SetVolume(FromVolume + Elapsed() * (ToVolume - FromVolume) / FadeDuration);
  }
  // The last step can overshoot, for example 5.02 / 5 = 1.004, so the exact end volume is set
  // here.
  Source_->SetVolume(ToVolume);
  ActiveFade = {};
}

engine::Coroutine MusicFader::FadeOutRoutine() {
  while (Elapsed() < FadeDuration) {
    co_await engine::NextFrame();
    if (!Source_) co_return;
    Source_->SetVolume((1.0f - Elapsed() / FadeDuration) * FromVolume);
  }
  // Tested again because a FadeDuration of 0 or less skips the loop and its own test.
  if (Source_) Source_->Stop();
  ActiveFade = {};
}

}  // namespace gamecore
