// RenderEffectDriver: stamps on the first board effect surface.
#include "gamecore/presentation/render_effect_driver.h"

#include "engine/core/scene_manager.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {
namespace {

void StampOnSurface(const engine::BoardEffectSurface::Stamp& stamp) {
  if (auto* surface = engine::FindObjectOfType<engine::BoardEffectSurface>()) surface->StampAt(stamp);
}

}  // namespace

void RenderEffectDriver::TriggerAt(engine::Vector3 position, float strength) {
  StampOnSurface({position, strength, 0.0f, true, 1.0f, {}, 1});
}

void RenderEffectDriver::TriggerFixed(engine::Vector3 position) {
  StampOnSurface({position, kFixedStrength, 0.0f, false, 0.0f, {}, 1});
}

void RenderEffectDriver::ResetEffect() { SetEffectLevel(1.0f); }

void RenderEffectDriver::SetEffectLevel(float level) {
  if (auto* surface = engine::FindObjectOfType<engine::BoardEffectSurface>()) surface->Fill(level);
}

}  // namespace gamecore
