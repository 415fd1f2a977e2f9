// ObjectiveHudEntry: the row of one objective in the HUD's objectives panel. The objective
// registry makes it from the HUD's row prefab and the objective writes its texts into it; its
// highlight fades out when the row starts, the row keeps the height of its description text,
// and on removal it spawns an exit effect at the screen's left edge, fades and destroys itself.
// Unscaled time; main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

class ObjectiveHudEntry : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.5f;
  static constexpr float kHeightTolerance = 0.001f;
  static constexpr float kEffectDepth = 40.0f;
  static constexpr float kEffectScale = 0.5f;

  engine::Ref<engine::ui::Text> DescriptionText;  // its rect height sets the row height
  engine::Ref<engine::ui::Graphic> HighlightOverlay;
  engine::Ref<engine::GameObject> LevelObjectiveMark;
  engine::Ref<engine::GameObject> SideObjectiveMark;
  engine::PrefabRef RemovalEffectPrefab;
  engine::Ref<engine::ui::RectTransform> RowRect;   // cached on first use
  engine::Ref<engine::ui::RectTransform> TextRect;  // cached on first use
  bool LayoutReady = false;
  bool Highlighting = false;
  bool Removing = false;
  float Elapsed = 0.0f;  // unscaled seconds since the running fade started
  engine::Ref<engine::GameObject> RemovalEffect;

  // Overlay alpha 1, highlighting, elapsed 0.
  void StartHighlight();
  // The exit: overlay alpha 1, the effect at the left screen edge at the row's height, then a
  // 1.5 s fade of text and overlay, then the row and the effect go.
  void PlayRemoval();
  void Tick();
  void EnsureLayout();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore
