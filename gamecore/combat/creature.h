// Creature: a creature with hit points, a model and the route it walks. Stand-in: the fields the
// trigger zone and the tile features write and read, and the renderer fade hook; movement,
// health bars, goals and level end come with the combat code's own work.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "gamecore/board/hex_cell.h"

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
