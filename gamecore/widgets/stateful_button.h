// The visual state machine of a menu button: on the object of an engine button it swaps the
// image's sprite, shows decoration objects, tints a graphic and drives four floats of its own
// copy of the image's material from the pointer, selection and mark state.
//
// Wake runs the virtual Deselect (the wake step subclasses extend); the deselect event does the
// deselect handling without it. Select and deselect events are ignored while SetSelected holds
// the selection.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class UIMaterialFaders;

class StatefulButton : public engine::Component,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::ISelectHandler,
                       public engine::ui::IDeselectHandler {
 public:
  engine::Ref<engine::ui::Image> TargetImage;
  engine::Ref<engine::ui::Sprite> NormalSprite;  // taken from the image at initialisation
  engine::Ref<engine::ui::Sprite> ActiveSprite;  // optional
  std::vector<engine::Ref<engine::GameObject>> ActiveObjects;
  engine::Ref<engine::GameObject> SelectionObject;  // optional, shown while selected
  engine::Color NormalColor;                        // taken from the tint graphic
  engine::Color ActiveColor;
  engine::Ref<engine::ui::Graphic> TintGraphic;  // optional
  engine::Ref<UIMaterialFaders> Fader;           // registered by the fader itself
  engine::Ref<engine::ui::Button> EngineButton;
  bool Interactable = true;
  bool SelectionLocked = false;
  bool Selected = false;
  bool Marked = false;
  bool Pressed = false;
  bool Hovered = false;
  engine::Ref<engine::Material> MaterialInstance;
  bool Initialised = false;

  void EnsureInitialised();
  // The wake step.
  virtual void Deselect();
  void Enable();
  virtual void SetInteractable(bool value);
  void SetMarked(bool value);
  void SetSelected(bool value);
  void ResetVisualState();
  virtual void UpdateVisualState();
  engine::Material* GetMaterialInstance() const { return MaterialInstance.Get(); }
  bool IsInteractable() const { return Interactable; }

  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnDeselect(engine::ui::BaseEventData& e) override;

 protected:
  void Awake() override { Deselect(); }
  void OnEnable() override { Enable(); }
  void OnDestroy() override;

 private:
  void HandleDeselect();
  // Restarts the fader when it exists and neither of the two states is on.
  void RestartFaderUnless(bool first, bool second);
  engine::Coroutine ReleaseRoutine();
};

}  // namespace gamecore
