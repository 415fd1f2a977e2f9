// Creature: a creature with hit points, a model and the route it walks. Stand-in: the fields the
// trigger zone and the tile features write and read, the renderer fade hook, the attached
// health bar and the level-end hook; movement and goals come with the combat code's own work.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/hud/health_bar_widget.h"

namespace gamecore {

class Creature : public engine::Component {
 public:
  double hitPoints = 0.0;     // current hit points
  double maxHitPoints = 0.0;  // the hit points it started with
  // The object whose transform carries the creature's model; the creature's own when unset.
  engine::Ref<engine::GameObject> model;
  std::vector<engine::Vector3> path;  // the route, first point to last
  HexCell spawnCell;                  // the cell of the feature that released it
  // The boost building whose firing the releasing feature carried; none without one.
  engine::Ref<engine::Component> link;

  engine::GameObject& VisualObject() const {
    engine::GameObject* visual = model.Get();
    return visual != nullptr ? *visual : GetGameObject();
  }

  engine::Ref<HealthBarWidget> healthBar;  // the bar attached above the model; none at first

  // The shield bar of the attached health bar, or none.
  engine::ui::Image* GetShieldBar() const {
    HealthBarWidget* widget = healthBar.Get();
    return widget != nullptr ? widget->shieldBar.Get() : nullptr;
  }
  // Keeps the widget as the creature's health bar.
  void AttachHealthBar(HealthBarWidget& widget) { healthBar = &widget; }
  // Called by the session at level end and when the board is cleared.
  virtual void OnLevelEnd() {}

  // Raises the fade level of the creature's renderers.
  virtual void SetRendererLevel(float /*level*/) {}

  // Current and maximum hit points := value.
  void SetHitPoints(double value) {
    hitPoints = value;
    maxHitPoints = value;
  }
  void SetPath(std::vector<engine::Vector3> points) { path = std::move(points); }
};

}  // namespace gamecore
