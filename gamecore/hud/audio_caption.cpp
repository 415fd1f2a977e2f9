// AudioCaption: showing, hiding and the watching routine.
#include "gamecore/hud/audio_caption.h"

#include "engine/core/object.h"
#include "engine/coro/waits.h"

namespace gamecore {
namespace {

// Ties a caption's visibility to a playing sound. Show writes the text, enables the caption and
// starts a routine that checks the source once a frame and disables the caption when playback has
// ended. Hide disables it at once and stops the routines, so none of them acts on a later caption.
void SetCaptionShown(const engine::Ref<engine::Component>& caption, bool on) {
  if (engine::Component* c = caption.Get()) c->SetEnabled(on);
}

}  // namespace

void AudioCaption::Show(const std::string& text, engine::AudioSource* source) {
  if (engine::ui::Text* t = captionText.Get()) t->SetText(text);
  SetCaptionShown(caption, true);
  StartCoroutine(AudioCaptionRoutine(source, this));
}

void AudioCaption::Hide() {
  SetCaptionShown(caption, false);
  StopAllCoroutines();
}

void AudioCaption::OnDisable() { Hide(); }

// Static and given references instead of using this: both are resolved again after a wait, so a
// source or component destroyed between frames is noticed.
engine::Coroutine AudioCaption::AudioCaptionRoutine(engine::Ref<engine::AudioSource> source,
                                                    engine::Ref<AudioCaption> owner) {
  while (true) {
    engine::AudioSource* s = source.Get();
    if (s == nullptr) throw engine::MissingReferenceError("AudioCaption: no audio source");
    if (!s->IsPlaying()) break;
    co_await engine::NextFrame();
  }
  if (AudioCaption* self = owner.Get()) SetCaptionShown(self->caption, false);
}

}  // namespace gamecore
