// RenderEffectDriver: stamps and fills on the first live board effect surface.
#include "gamecore/presentation/render_effect_driver.h"

#include "engine/core/log.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {
namespace {

// Turns static calls into stamps or fills on the first entry of the live surface list.
// FirstSurface looks that entry up afresh on every call, so no surface is held between levels.
// When there is none, the call is dropped, and the flag kept here lets only the first miss be
// logged until Reset clears it.
bool& MissingReported() {
  static bool reported = false;
  return reported;
}

engine::BoardEffectSurface* FirstSurface() {
  const auto& live = engine::BoardEffectSurface::Live();
  if (!live.empty()) return live.front();
  if (!MissingReported()) {
    MissingReported() = true;
    engine::Debug::LogError("RenderEffectDriver: the scene has no board effect surface; the effect is not drawn");
  }
  return nullptr;
}

void StampOnSurface(const engine::BoardEffectSurface::Stamp& stamp) {
  if (auto* surface = FirstSurface()) surface->StampAt(stamp);
}

void FillSurface(float alpha) {
  if (auto* surface = FirstSurface()) surface->Fill(alpha);
}

}  // namespace

void RenderEffectDriver::TriggerAt(engine::Vector3 position, float size) {
  StampOnSurface({position, size, 0.0f, true, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 1});
}

// Differs from TriggerDefault only in the fourth and fifth stamp values: false and 0 in place of
// true and 1.
void RenderEffectDriver::TriggerFixed(engine::Vector3 position) {
  StampOnSurface({position, kDefaultSize, 0.0f, false, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 1});
}

// Differs from TriggerDefault only in the third stamp value, 1 in place of 0.
void RenderEffectDriver::TriggerMarked(engine::Vector3 position) {
  StampOnSurface({position, kDefaultSize, 1.0f, true, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 1});
}

void RenderEffectDriver::TriggerDefault(engine::Vector3 position) { TriggerAt(position, kDefaultSize); }

void RenderEffectDriver::ResetEffect() { FillSurface(1.0f); }

void RenderEffectDriver::ClearEffect() { FillSurface(0.0f); }

void RenderEffectDriver::Reset() { MissingReported() = false; }

}  // namespace gamecore
