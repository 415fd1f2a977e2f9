// What the board uses of the presentation subsystem, as the board sees it: the highlight group
// toggle, the board render effect, the marker components and the two material swappers of
// tiles. Minimal stand-ins until the presentation code provides them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace gamecore {

class HexTile;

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

// A tile part that shows a marked material while some featured tile's connector path runs
// through its tile.
class MaterialSwapper : public engine::Component {
 public:
  engine::Ref<engine::Renderer> renderer;
  std::string plainMaterial;
  std::string markedMaterial;
  std::int32_t counter = 0;

  // Slot 1 of the renderer's materials: the marked material while counter > 0, else the plain.
  void ApplyState();
  // Adds one per tile of featured whose committed group contains tile, then applies the state.
  void SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured);
};

// The hover highlight of a side's decoration renderers.
class RendererMaterialSwapper : public engine::Component {
 public:
  float highlightAmount = 0.0f;  // what every material entry got last
  void SetHighlightAmount(float amount) { highlightAmount = amount; }
};

}  // namespace gamecore
