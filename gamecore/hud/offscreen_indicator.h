// OffscreenIndicator: for a world object outside the screen, keeps a pooled marker on the HUD
// at the screen edge in the object's direction, laid out on a 3840 x 2160 reference canvas
// widened to the screen's aspect and divided by the interface scale.
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

class OffscreenIndicator : public engine::Component {
 public:
  static constexpr float kReferenceAspect = 16.0f / 9.0f;
  static constexpr float kReferenceWidth = 3840.0f;
  static constexpr float kReferenceHeight = 2160.0f;
  static constexpr float kEdgeInset = 50.0f;

  engine::PrefabRef MarkerPrefab;  // taken from the prefab pool
  engine::Transform* Target = nullptr;  // the object's own transform, cached on wake
  bool WasHidden = false;
  bool Decided = false;
  engine::Ref<engine::ui::RectTransform> Marker;

  // Switches the marker off (back to its pool) and forgets it.
  void ReleaseMarker();

  // The marker's anchored position for a viewport position on a screen of that size.
  static engine::Vector2 MarkerPosition(engine::Vector2 viewport, int screenWidth, int screenHeight, float uiScale);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace gamecore
