// ObjectiveHudEntry: one row of the HUD's objectives panel. Stand-in: the label, the two
// markers, the highlight that fades over 1.5 s of unscaled time, and the removal that destroys
// the row; the exit effect's looks come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ObjectiveHudEntry : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.5f;

  engine::Ref<engine::ui::Text> Label;
  engine::Ref<engine::GameObject> MainMarker;  // shown for level objectives
  engine::Ref<engine::GameObject> SideMarker;  // shown for every other objective
  engine::Ref<engine::ui::Graphic> HighlightGraphic;
  bool highlighting = false;    // the highlight is fading
  float highlightElapsed = 0.0f;  // unscaled seconds since the highlight restarted
  bool removing = false;        // the exit effect runs; the row goes when it ends

  // Alpha 1 (colour kept), flag on, elapsed 0.
  void RestartHighlight();
  // The row's exit effect: full alpha, then a fade over 1.5 s, then the row is destroyed.
  void PlayRemoval();

 protected:
  void Update() override;

 private:
  void SetAlpha(float alpha);
  float removalElapsed_ = 0.0f;
};

}  // namespace gamecore
