// AudioCaption: a caption text shown while an audio source plays. Each Show starts a routine
// that watches its source and hides the caption when the source stops; an earlier routine keeps
// running, so with two running the first source to stop hides the caption. Disabling the
// component hides the caption and stops the routines.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class AudioCaption : public engine::Component {
 public:
  engine::Ref<engine::Component> caption;  // the caption graphic; enabled while it shows
  engine::Ref<engine::ui::Text> captionText;

  void Show(const std::string& text, engine::AudioSource* source);
  void Hide();

 protected:
  void OnDisable() override;

 private:
  // Waits while the source plays, then hides the caption. A missing source is the engine's
  // missing-reference error, and the caption stays until Hide.
  static engine::Coroutine AudioCaptionRoutine(engine::Ref<engine::AudioSource> source,
                                               engine::Ref<AudioCaption> owner);
};

}  // namespace gamecore
