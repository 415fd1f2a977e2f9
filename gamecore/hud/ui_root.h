// UiRoot: the in-game interface's root. Stand-in with its scene instance, the view object whose
// camera pointing falls back to, the save indicator the level store shows, the pause-menu
// object, the behaviour enabled during the modal mode, and the scripted sequences' view.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "gamecore/presentation/material_highlighter.h"

namespace gamecore {

class UiRoot : public engine::Component {
 public:
  // The live instance, or null.
  static UiRoot* Instance();

  // The object that carries the interface's view camera.
  engine::Ref<engine::GameObject> viewObject;
  // Shown while a save is being encoded.
  engine::Ref<engine::GameObject> saveIndicator;
  engine::Ref<engine::GameObject> pauseMenuObject;
  // Enabled exactly while the modal mode is on.
  engine::Ref<engine::Component> modalBehaviour;

  // The scripted sequences' view: the overlay shown while one runs, the dialogue box enabled
  // while a dialogue shows, its two texts, and the overlay's animator, highlighter and sound.
  engine::Ref<engine::GameObject> sequenceOverlay;
  engine::Ref<engine::Component> sequenceDialogueBox;
  engine::Ref<engine::ui::Text> sequenceHeadingText;
  engine::Ref<engine::ui::Text> sequenceMainText;
  engine::Ref<engine::Animator> sequenceAnimator;
  engine::Ref<MaterialHighlighter> sequenceHighlighter;
  engine::Ref<engine::AudioSource> sequenceAudio;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
