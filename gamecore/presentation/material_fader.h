// MaterialFader: gives the renderers below it their own material copies (one per material name,
// or a highlight swapper's copies where one drives them) and fades them in through the dissolve
// property.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/render/material.h"

namespace gamecore {

class MaterialFader : public engine::Component {
 public:
  static int DissolvePropertyId();

  // Seconds of engine time (scaled by the time scale, not by the game clock).
  float duration = 0.0f;

  const std::vector<engine::Ref<engine::Material>>& Materials() const { return materials_; }
  // Live list: TimedFadeOut holds on to it, not to a copy.
  std::vector<engine::Ref<engine::Material>>& Materials() { return materials_; }

  // Runs at wake. Renderers of the active hierarchy, in order; those a nearer
  // RendererMaterialSwapper holds keep its copies; the others get one copy per material name.
  // A slot without a material fails (engine::MissingReferenceError).
  void CaptureMaterials();
  // Dissolve 1 on every material, then the fade back to 0; its first step runs in this call.
  engine::CoroutineHandle Play();
  // Destroys every material of the list, the adopted copies too (a second destroy is a no-op).
  void ReleaseMaterials();

 protected:
  void Awake() override { CaptureMaterials(); }
  void OnDestroy() override { ReleaseMaterials(); }

 private:
  engine::Coroutine FadeRoutine();
  void SetDissolve(float value);

  std::vector<engine::Ref<engine::Material>> materials_;
  float timer_ = 0.0f;
  std::map<std::string, engine::Ref<engine::Material>> copiesByName_;
};

}  // namespace gamecore
