// BoardEffectSurface: the render pipeline's board effect surface. It keeps an RGBA8 effect
// texture over a square of the board's horizontal plane and a record of the stamps since the
// last fill; its live instances are listed in the order they were enabled.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;

class BoardEffectSurface : public Component {
 public:
  // A stamp over a box, a collider's shape or an object's renderers: recorded with its
  // arguments as given, not painted.
  enum class ShapeKind { Box, Collider, Object };
  struct ShapeStamp {
    ShapeKind kind = ShapeKind::Box;
    Bounds box;
    Ref<Collider> collider;
    Ref<GameObject> object;
    std::vector<float> arguments;
    int mode = 0;
  };

  struct Stamp {
    Vector3 position;
    float size = 0.0f;
    float value = 0.0f;
    bool flag = false;
    float weight = 0.0f;
    std::array<float, 4> further{};
    int mode = 0;
  };

  // The live (enabled) surfaces, first enabled first.
  static const std::vector<BoardEffectSurface*>& Live();
  static void Reset();

  // Paints a disc centred on the position's horizontal coordinates: its diameter is the size
  // in world units, its texels take the value (0 to 1) as alpha. The stamp is recorded.
  void StampAt(const Stamp& stamp);
  // Sets every texel to white with the alpha (0 to 1, stored as alpha x 255); earlier marks
  // and the record of stamps are gone.
  void Fill(float alpha);

  void StampBox(const Bounds& box, std::vector<float> arguments, int mode);
  void StampCollider(Collider* collider, std::vector<float> arguments);
  void StampObject(GameObject* object, std::vector<float> arguments, int mode);
  // Applies the profile and the surface's settings again (counted).
  void Refresh() { ++refreshes; }

  // The texel at (column, row); row 0 is the board square's lowest z.
  std::array<std::uint8_t, 4> Texel(int column, int row) const;

  void OnEnable() override;
  void OnDisable() override;

  // The board square the texture covers: lowest x and z corner, side in world units.
  float originX = -32.0f;
  float originZ = -32.0f;
  float worldSize = 64.0f;
  int resolution = 64;  // texels per side

  std::vector<Stamp> stamps;  // the stamps since the last fill, in order
  std::vector<ShapeStamp> shapeStamps;  // box, collider and object stamps, in order
  // Three floats of the surface's own set-up that some stamps pass on.
  std::array<float, 3> stampSetup{0.5f, 0.5f, 0.0f};
  Ref<Object> profile;  // a named profile asset; none for the built-in look
  int refreshes = 0;
  float fillAlpha = 1.0f;

 private:
  void EnsureTexels();
  std::vector<std::uint8_t> texels_;  // RGBA8, row after row
};

}  // namespace engine
