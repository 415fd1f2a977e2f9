// The board effect surface's texels and live list.
#include "engine/render/board_effect_surface.h"

#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps a board texture in ordinary memory and the list of enabled surfaces. StampAt and Fill
// write texels, while the box, collider and object stamps only append a record to shapeStamps. The
// texel buffer is allocated by the first StampAt or Fill, and Texel answers opaque white until
// then.
std::vector<BoardEffectSurface*>& LiveList() {
  static std::vector<BoardEffectSurface*> live;
  return live;
}

std::uint8_t ToByte(float unit) {
  // NaN is caught first because clamp would let it through and lround has no defined result for
  // it. In-range values round to nearest: 0.5 becomes 127.5 and is stored as 128.
  const float clamped = std::isnan(unit) ? 0.0f : std::clamp(unit, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

const std::vector<BoardEffectSurface*>& BoardEffectSurface::Live() { return LiveList(); }
void BoardEffectSurface::StampBox(const Bounds& box, std::vector<float> arguments, int mode) {
  ShapeStamp stamp;
  stamp.kind = ShapeKind::Box;
  stamp.box = box;
  stamp.arguments = std::move(arguments);
  stamp.mode = mode;
  shapeStamps.push_back(std::move(stamp));
}

void BoardEffectSurface::StampCollider(Collider* collider, std::vector<float> arguments) {
  ShapeStamp stamp;
  stamp.kind = ShapeKind::Collider;
  stamp.collider = collider;
  stamp.arguments = std::move(arguments);
  shapeStamps.push_back(std::move(stamp));
}

void BoardEffectSurface::StampObject(GameObject* object, std::vector<float> arguments, int mode) {
  ShapeStamp stamp;
  stamp.kind = ShapeKind::Object;
  stamp.object = object;
  stamp.arguments = std::move(arguments);
  stamp.mode = mode;
  shapeStamps.push_back(std::move(stamp));
}

void BoardEffectSurface::Reset() { LiveList().clear(); }

void BoardEffectSurface::OnEnable() {
  auto& live = LiveList();
  // The search keeps a surface from being listed twice if OnEnable is called again without
  // OnDisable between.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void BoardEffectSurface::OnDisable() {
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void BoardEffectSurface::EnsureTexels() {
  const std::size_t count = static_cast<std::size_t>(std::max(resolution, 1)) * std::max(resolution, 1) * 4;
  // A buffer of the right size is left alone, so earlier marks survive. A changed resolution
  // replaces it with opaque white and loses them.
  if (texels_.size() != count) texels_.assign(count, 255);
}

void BoardEffectSurface::StampAt(const Stamp& stamp) {
  // Recorded before the size checks below, so a stamp that paints nothing still shows up in
  // stamps.
  stamps.push_back(stamp);
  EnsureTexels();
  const int n = std::max(resolution, 1);
  const float texel = worldSize / static_cast<float>(n);
  const float radius = stamp.size * 0.5f;
  // Written as negated comparisons so that NaN sizes are turned away along with zero and negative
  // ones.
  if (!(texel > 0.0f) || !(radius > 0.0f)) return;
  const std::uint8_t alpha = ToByte(stamp.value);
  for (int row = 0; row < n; ++row) {
    // Distances are measured from texel centres: with the default square a texel is 1 unit wide
    // and row 0 lies at z -31.5. A disc too small to reach a centre leaves no mark.
    const float dz = originZ + (static_cast<float>(row) + 0.5f) * texel - stamp.position.z;
    for (int column = 0; column < n; ++column) {
      const float dx = originX + (static_cast<float>(column) + 0.5f) * texel - stamp.position.x;
      if (dx * dx + dz * dz > radius * radius) continue;
      std::uint8_t* t = &texels_[(static_cast<std::size_t>(row) * n + column) * 4];
      t[0] = t[1] = t[2] = 255;
      // The new alpha replaces the old one without blending, so where discs overlap the later
      // stamp wins.
      t[3] = alpha;
    }
  }
}

void BoardEffectSurface::Fill(float alpha) {
  stamps.clear();
  fillAlpha = alpha;
  EnsureTexels();
  const std::uint8_t a = ToByte(alpha);
  for (std::size_t i = 0; i < texels_.size(); i += 4) {
    texels_[i] = texels_[i + 1] = texels_[i + 2] = 255;
    texels_[i + 3] = a;
  }
}

std::array<std::uint8_t, 4> BoardEffectSurface::Texel(int column, int row) const {
  const int n = std::max(resolution, 1);
  if (column < 0 || row < 0 || column >= n || row >= n) return {0, 0, 0, 0};
  if (texels_.empty()) return {255, 255, 255, 255};
  const std::uint8_t* t = &texels_[(static_cast<std::size_t>(row) * n + column) * 4];
  return {t[0], t[1], t[2], t[3]};
}

}  // namespace engine
