// MaterialToggle: shows one of two materials on a renderer by a flag.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace gamecore {

class MaterialToggle : public engine::Component {
 public:
  engine::Ref<engine::Material> OffMaterial;
  engine::Ref<engine::Material> OnMaterial;
  engine::Ref<engine::Renderer> TargetRenderer;

  // The renderer's material := the on material when on, else the off one. A missing renderer
  // fails (engine::MissingReferenceError).
  void SetState(bool on) { TargetRenderer->SetMaterial(on ? OnMaterial.Get() : OffMaterial.Get()); }
};

}  // namespace gamecore
