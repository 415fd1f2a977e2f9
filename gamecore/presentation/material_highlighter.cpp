// The two highlight looks and their delayed apply.
#include "gamecore/presentation/material_highlighter.h"

#include "engine/coro/waits.h"

namespace gamecore {

// Writes one of two looks into a main material borrowed from a MaterialInstancing and into copies
// made for the extra renderers. Init collects these materials once, at wake or on the first
// effective SetOverride, whichever comes first. StartFade only queues a request and restarts the
// wait; the coroutine later drains the queue through SetOverride, so immediate and delayed
// requests take the same path.
int MaterialHighlighter::ColorPropertyId() {
  static const int id = engine::Material::PropertyToId(kColorPropertyName);
  return id;
}
int MaterialHighlighter::FloatPropertyId() {
  static const int id = engine::Material::PropertyToId(kFloatPropertyName);
  return id;
}
int MaterialHighlighter::TexturePropertyId() {
  static const int id = engine::Material::PropertyToId(kTexturePropertyName);
  return id;
}

void MaterialHighlighter::Init() {
  if (Initialised) return;
  // The flag goes up before the work, so the body runs at most once, even when a missing entry
  // throws part way.
  Initialised = true;
  MaterialInstancing& source = *InstanceSource;
  // GetMaterial makes the copy on demand, so it does not matter which of the two components wakes
  // first. That copy stays with its source: it is not put in ClonedMaterials_, and OnDestroy here
  // leaves it alone.
  MainMaterial_ = source.GetMaterial();
  for (const engine::Ref<engine::Renderer>& entry : ExtraRenderers) {
    engine::Renderer& renderer = *entry;
    std::vector<engine::Ref<engine::Material>> slots = renderer.SharedMaterials();
    for (engine::Ref<engine::Material>& slot : slots) {
      // Each slot gets its own copy, even when two slots hold the same material.
      engine::Material* copy = engine::Material::Instantiate(*slot);
      slot = copy;
      ClonedMaterials_.emplace_back(copy);
    }
    renderer.SetSharedMaterials(std::move(slots));
  }
}

void MaterialHighlighter::SetOverride(HighlightRequest request) {
  if (request.LookMode == 0) return;
  Init();
  const bool lookA = request.LookMode == 1;
  const engine::Color color = lookA ? ColorA : ColorB;
  const float value = lookA ? FloatA : FloatB;
  engine::Object* texture = nullptr;
  bool setTexture = false;
  // Variant 0 exists in both looks, 1 only in look A and 2 only in look B. Any other pairing, such
  // as LookMode 1 with variant 2, changes colour and float but leaves the previous texture. The
  // separate flag lets an empty texture reference still be written as null.
  if (lookA && (request.TextureVariant == 0 || request.TextureVariant == 1)) {
    texture = request.TextureVariant == 0 ? TextureA0.Get() : TextureA1.Get();
    setTexture = true;
  } else if (!lookA && (request.TextureVariant == 0 || request.TextureVariant == 2)) {
    texture = request.TextureVariant == 0 ? TextureB0.Get() : TextureB2.Get();
    setTexture = true;
  }
  engine::Material& main = *MainMaterial_;
  main.SetColor(ColorPropertyId(), color);
  main.SetFloat(FloatPropertyId(), value);
  if (setTexture) main.SetTexture(TexturePropertyId(), texture);
  // The copies take the colour and the float; the texture goes to the main material alone.
  for (const engine::Ref<engine::Material>& clone : ClonedMaterials_) {
    if (engine::Material* material = clone.Get()) {
      material->SetColor(ColorPropertyId(), color);
      material->SetFloat(FloatPropertyId(), value);
    }
  }
}

void MaterialHighlighter::StartFade(HighlightRequest request) {
  PendingRequests.push_back(request);
  // Stopping the wait does not touch the queue. Requests at 0 s and 0.6 s are both applied at
  // about 1.6 s.
  if (DelayedApply.IsRunning()) StopCoroutine(DelayedApply);
  DelayedApply = StartCoroutine(DelayedApplyRoutine());
}

engine::Coroutine MaterialHighlighter::DelayedApplyRoutine() {
  co_await engine::WaitForSecondsRealtime(1.0f);
  // Applying just the last request could give another result, because an earlier one may set a
  // texture that the last leaves untouched.
  while (!PendingRequests.empty()) {
    const HighlightRequest next = PendingRequests.front();
    PendingRequests.pop_front();
    SetOverride(next);
  }
  DelayedApply = {};
}

void MaterialHighlighter::Awake() { Init(); }

void MaterialHighlighter::OnDestroy() {
  for (const engine::Ref<engine::Material>& clone : ClonedMaterials_) engine::Material::Destroy(clone.Get());
  ClonedMaterials_.clear();
}

}  // namespace gamecore
