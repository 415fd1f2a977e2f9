// OffscreenIndicator: the per-frame decision and the marker's place at the screen edge.
#include "gamecore/hud/offscreen_indicator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// Clamped to [0, upper]; an undefined value becomes the upper bound.
float ClampOrUpper(float value, float upper) {
  // Comparisons with NaN are false, so the clamp cannot be relied on to bound it; it has to be
  // caught first.
  if (std::isnan(value)) return upper;
  return std::clamp(value, 0.0f, upper);
}

}  // namespace

void OffscreenIndicator::Awake() { Target = &GetTransform(); }

void OffscreenIndicator::OnDisable() { ReleaseMarker(); }

// Does nothing when no marker is held, so Update and OnDisable can both call it without checking.
void OffscreenIndicator::ReleaseMarker() {
  engine::ui::RectTransform* marker = Marker.Get();
  if (marker == nullptr) return;
  marker->GetGameObject().SetActive(false);
  Marker.Reset();
}

// Stretches one side of the reference canvas to the screen's aspect, then scales the viewport
// position by it. For 2560 x 1080 at scale 1 the aspect is about 2.37, xFactor about 1.333 and the
// canvas 5120 x 2160, so a viewport position of (1.2, 0.5) gives (5070, 1080).
engine::Vector2 OffscreenIndicator::MarkerPosition(engine::Vector2 v, int screenWidth, int screenHeight, float uiScale) {
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  float xFactor = 1.0f;
  float yFactor = 1.0f;
  if (aspect < kReferenceAspect) {
    yFactor = kReferenceAspect / aspect;
  } else {
    xFactor = aspect / kReferenceAspect;
  }
  // The inset points inward from the edge that was crossed and is added after the clamp. It is not
  // divided by uiScale, so it stays 50 canvas units at each interface scale.
  const float xOff = v.x <= 0.0f ? kEdgeInset : (v.x >= 1.0f ? -kEdgeInset : 0.0f);
  const float yOff = v.y <= 0.0f ? kEdgeInset : (v.y >= 1.0f ? -kEdgeInset : 0.0f);
  const float width = kReferenceWidth * xFactor / uiScale;
  const float height = kReferenceHeight * yFactor / uiScale;
  return {xOff + ClampOrUpper(v.x * width, width), yOff + ClampOrUpper(v.y * height, height)};
}

void OffscreenIndicator::Update() {
  SessionController* session = SessionController::Instance();
  if (session == nullptr) throw std::runtime_error("OffscreenIndicator: no session controller");
  if (session->IsEditing()) return;
  const CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) throw std::runtime_error("OffscreenIndicator: no camera rig");
  const engine::Vector2 v = rig->ViewportPosition(Target->Position());
  // The bounds are strict: a target exactly on 0 or 1 counts as outside, matching the edge tests
  // in MarkerPosition.
  const bool hidden = (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) || !GeneralSettingsPanel::ShowOffscreenMarkers();
  // The marker is spawned or released only when the decision changes. Decided forces the first
  // pass through, since WasHidden starts false and a target that begins off screen would otherwise
  // look unchanged.
  if (hidden != WasHidden || !Decided) {
    Decided = true;
    if (hidden) {
      ReleaseMarker();
    } else if (!Marker.IsAlive()) {
      engine::GameObject* marker = PrefabPool::Spawn(MarkerPrefab);
      Marker = marker->GetComponent<engine::ui::RectTransform>();
      GameHud* hud = GameHud::Instance();
      if (hud == nullptr) throw std::runtime_error("OffscreenIndicator: no HUD to hold the marker");
      marker->GetTransform().SetParent(&hud->GetTransform(), true);
      // Set after the parenting, so whatever local scale the move leaves is replaced by 1.
      marker->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      marker->SetActive(true);
    }
    WasHidden = hidden;
  }
  engine::ui::RectTransform* marker = Marker.Get();
  if (hidden || marker == nullptr) return;
  // Runs each frame while the marker shows, not just on a change, so it follows the target, the
  // camera, the screen size and the interface scale.
  marker->SetAnchoredPosition(MarkerPosition(v, engine::Screen::Width(), engine::Screen::Height(),
                                             GeneralSettingsPanel::UiScale()));
}

}  // namespace gamecore
