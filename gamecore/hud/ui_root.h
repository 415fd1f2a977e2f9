// UiRoot: the level interface's root, a scene singleton holding the references several
// subsystems need (save indicator, pause menu, modal-mode behaviour, camera object, the
// scripted sequences' view) and keeping the gamepad hint visible only while it applies: gamepad
// presentation, gameplay on top, the camera object active and idle mode off.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "gamecore/presentation/material_highlighter.h"

namespace gamecore {

class UiRoot : public engine::Component {
 public:
  // The live instance, or null.
  static UiRoot* Instance();

  // Shown by the level store while it saves.
  engine::Ref<engine::GameObject> SaveIndicator;
  engine::Ref<engine::GameObject> PauseMenuObject;
  // Enabled exactly while the modal mode is on.
  engine::Ref<engine::Component> ModalBehaviour;
  engine::Ref<engine::GameObject> GamepadHint;
  // The level camera's object; pointing falls back to its camera.
  engine::Ref<engine::GameObject> CameraObject;
  // The scripted sequences' view (its root object's component); its parts below: the overlay
  // shown while one runs, the dialogue box enabled while a dialogue shows, its two texts, and
  // the overlay's animator, highlighter and sound.
  engine::Ref<engine::Component> SequenceView;
  engine::Ref<engine::GameObject> sequenceOverlay;
  engine::Ref<engine::Component> sequenceDialogueBox;
  engine::Ref<engine::ui::Text> sequenceHeadingText;
  engine::Ref<engine::ui::Text> sequenceMainText;
  engine::Ref<engine::Animator> sequenceAnimator;
  engine::Ref<MaterialHighlighter> sequenceHighlighter;
  engine::Ref<engine::AudioSource> sequenceAudio;

  // Nothing while the hint or the camera object is missing.
  void UpdateGamepadHint();
  void OnContextChanged(std::int32_t context);

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscription bindingsSubscription_;
  engine::Subscription contextSubscription_;
};

}  // namespace gamecore
