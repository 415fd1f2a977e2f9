// What the board uses of the presentation subsystem, as the board sees it: the highlight group
// toggle, the board render effect and the marker components. Minimal stand-ins until the
// presentation code provides them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace gamecore {

// A board object's or tile's highlight group: shown and hidden as a whole.
class HighlightGroupToggle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Ref<engine::GameObject> extraObject;

  void Show();
  void Hide();
};

// The board's render effect, started at a world position.
class RenderEffectDriver {
 public:
  static constexpr float kFixedStrength = 35.0f;

  struct Trigger {
    engine::Vector3 position;
    float strength = 0.0f;
    bool fixed = false;
  };

  static void TriggerAt(engine::Vector3 position, float strength);
  static void TriggerFixed(engine::Vector3 position);
  // What was started since the last reset, for tests and the recording player.
  static const std::vector<Trigger>& Triggered();
  static void Reset();
};

// Marker components of board objects and tiles: two int settings and a kind query.
class MarkerBase : public engine::Component {
 public:
  std::int32_t first = 0;
  std::int32_t second = 0;
  virtual std::int32_t MarkerKind() const = 0;
};

class TileMarker : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 0; }
};

class MarkerKind1 : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 1; }
};

class MarkerKind2 : public MarkerBase {
 public:
  std::int32_t MarkerKind() const override { return 2; }
};

}  // namespace gamecore
