// MaterialFader: capturing the copies and the fade in.
#include "gamecore/presentation/material_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/render/renderer.h"
#include "gamecore/presentation/presentation_names.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace gamecore {

// Gives the renderers below this object their own materials and drives one dissolve float on them
// from 1 down to 0. CaptureMaterials fills materials_, and SetDissolve, the fade and
// ReleaseMaterials all walk that same list, so Play affects nothing that was not captured before
// it. timer_ carries the remaining time from Play into the coroutine. The property id is looked up
// once and kept in a function static.
int MaterialFader::DissolvePropertyId() {
  static const int id = engine::Material::PropertyToId(presentation_names::kDissolveProperty);
  return id;
}

void MaterialFader::CaptureMaterials() {
  const std::vector<engine::Renderer*> renderers = GetGameObject().GetComponentsInChildren<engine::Renderer>(false);
  // The nearest swapper on the object or above it.
  const RendererMaterialSwapper* swapper = nullptr;
  // The search ends at the first swapper found, so one swapper at most serves every renderer in
  // the loop below.
  for (engine::Transform* at = &GetGameObject().GetTransform(); at != nullptr && swapper == nullptr; at = at->Parent()) {
    swapper = at->GetGameObject().GetComponent<RendererMaterialSwapper>();
  }
  for (engine::Renderer* renderer : renderers) {
    if (swapper != nullptr) {
      bool matched = false;
      // There is no break after a match: a renderer with several entries adds the material of each
      // one. A matched renderer keeps its slots as they are.
      for (const RendererMaterialSwapper::MaterialEntry& entry : swapper->Entries()) {
        if (entry.Renderer.Get() != renderer) continue;
        materials_.push_back(entry.Material);
        matched = true;
      }
      if (matched) continue;
    }
    std::vector<engine::Ref<engine::Material>> slots = renderer->SharedMaterials();
    for (engine::Ref<engine::Material>& slot : slots) {
      const engine::Material* source = slot.Get();
      if (source == nullptr) {
        throw engine::MissingReferenceError("MaterialFader: a material slot of '" + renderer->GetGameObject().Name() +
                                            "' is empty.");
      }
      // The key is the name, not the material's identity. Slots named A, B, A give two copies, and
      // the third slot reuses the first; two different sources that share a name also share the
      // copy of the one met first.
      auto found = copiesByName_.find(source->Name());
      if (found == copiesByName_.end() || !found->second) {
        engine::Material* copy = engine::Material::Instantiate(*source);
        found = copiesByName_.insert_or_assign(source->Name(), engine::Ref<engine::Material>(copy)).first;
        materials_.emplace_back(copy);
      }
      slot = found->second;
    }
    // slots is a local vector, so the replacements reach the renderer only here. If an empty slot
    // throws earlier, this renderer keeps its former materials.
    renderer->SetSharedMaterials(std::move(slots));
  }
}

void MaterialFader::SetDissolve(float value) {
  const int id = DissolvePropertyId();
  for (const engine::Ref<engine::Material>& material : materials_) {
    if (engine::Material* live = material.Get()) live->SetFloat(id, value);
  }
}

engine::CoroutineHandle MaterialFader::Play() {
  timer_ = duration;
  SetDissolve(1.0f);
  return StartCoroutine(FadeRoutine());
}

engine::Coroutine MaterialFader::FadeRoutine() {
  // A duration of 0 or less skips the loop, so the dissolve goes from 1 to 0 without waiting a
  // frame.
  if (timer_ > 0.0f) {
    co_await engine::NextFrame();
    for (;;) {
      timer_ -= engine::Time::DeltaTime();
      const float ratio = timer_ / duration;
      // With a duration of 2 and 0.5 seconds gone the ratio is 1.5 / 2 = 0.75. The NaN test comes
      // first because std::clamp would pass NaN through to the materials.
      SetDissolve(std::isnan(ratio) ? 1.0f : std::clamp(ratio, 0.0f, 1.0f));
      // Written as a negation so that a NaN timer also ends the loop.
      if (!(timer_ > 0.0f)) break;
      co_await engine::NextFrame();
    }
  }
  SetDissolve(0.0f);
}

void MaterialFader::ReleaseMaterials() {
  for (const engine::Ref<engine::Material>& material : materials_) engine::Material::Destroy(material.Get());
}

}  // namespace gamecore
