// HoverTarget: makes a 3D object react to the pointer. While a pointer controller holds it in
// its selection slot it is hovered: its renderers are highlighted and it raises its hover
// events; clicks raise click events. HoverTargetVariant's primary clicks end the hover;
// HoverRevealTarget shows an extra object while hovered. A disabled target is skipped by the
// pointer's pick and leaves its hover.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/interaction/selectable_target.h"

namespace gamecore {

class RendererMaterialSwapper;

class HoverTarget : public engine::Component,
                    public SelectableTarget,
                    public PrimaryClickTarget,
                    public SecondaryClickTarget {
 public:
  // The object's highlight renderers; may be none.
  engine::Ref<RendererMaterialSwapper> highlight;
  engine::Event<> Clicked;
  engine::Event<> SecondaryClicked;
  engine::Event<> HoverEntered;
  engine::Event<> HoverExited;
  // When set, a primary click ends the hover before Clicked.
  bool LeaveHoverOnClick = false;

  // While false no target enters its hover (a hover that is on stays). True at start.
  static bool HoveringEnabled();
  static void SetHoveringEnabled(bool enabled);
  static void InitStatics();

  // Refused (false) when already hovered or while hovering is disabled; otherwise hovered,
  // full highlight, HoverEntered.
  virtual bool OnHoverEnter();
  // Not hovered, no highlight, HoverExited: also when the target was not hovered.
  virtual void OnHoverExit();

  void Select() override { OnHoverEnter(); }
  void Deselect() override { OnHoverExit(); }
  // The primary click: with LeaveHoverOnClick the hover ends first; then Clicked.
  void OnClick() override;
  // The player's confirm pad button pressed this frame and not consumed; for player 0 also
  // Enter pressed and not consumed. Consumes nothing.
  bool IsConfirmPressed(std::int32_t player) override;
  void OnSecondaryClick() override;

  bool IsHovered() const { return hovered_; }
  bool IsEnabled() const { return Enabled(); }

  static void Reset() { InitStatics(); }

 protected:
  void OnDisable() override;

 private:
  bool hovered_ = false;
};

// A hover target whose primary clicks end the hover.
class HoverTargetVariant : public HoverTarget {
 public:
  void EnableLeaveHoverOnClick() { LeaveHoverOnClick = true; }

 protected:
  void Awake() override { EnableLeaveHoverOnClick(); }
};

// A hover target that shows its reveal object while hovered; the object shows even when the
// enter is refused.
class HoverRevealTarget : public HoverTarget {
 public:
  engine::Ref<engine::GameObject> revealObject;  // required

  bool OnHoverEnter() override;
  void OnHoverExit() override;
};

}  // namespace gamecore
