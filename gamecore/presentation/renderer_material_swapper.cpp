// RendererMaterialSwapper: collection, capture, highlight and release.
#include "gamecore/presentation/renderer_material_swapper.h"

#include <utility>

#include "engine/core/transform.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/math_helpers.h"

namespace gamecore {

// Gathers renderers from three source lists, puts materials of their own in their slots and drives
// three shader properties on those. Rebuild fills the renderer set, and CaptureMaterials turns
// that set into entries holding each material's base intensity and tint, so it has to come second.
// SetHighlightAmount and SetEmphasis then work on the entries alone.
RendererMaterialSwapper::RendererMaterialSwapper()
    : HighlightPropertyId_(engine::Material::PropertyToId(kHighlightProperty)),
      IntensityPropertyId_(engine::Material::PropertyToId(kIntensityProperty)),
      TintPropertyId_(engine::Material::PropertyToId(kTintProperty)) {}

void RendererMaterialSwapper::SetSources(std::vector<engine::Ref<engine::GameObject>> childSources,
                                         std::vector<engine::Ref<engine::GameObject>> hierarchySources,
                                         std::vector<engine::Ref<engine::Renderer>> directRenderers) {
  ChildRendererSources = std::move(childSources);
  HierarchySources = std::move(hierarchySources);
  DirectRenderers = std::move(directRenderers);
  Rebuild();
  CaptureMaterials();
}

void RendererMaterialSwapper::Refresh() {
  Rebuild();
  CaptureMaterials();
}

void RendererMaterialSwapper::AddToSet(engine::Renderer* renderer) {
  for (const auto& present : RendererSet_) {
    if (present.Get() == renderer) return;
  }
  RendererSet_.emplace_back(renderer);
}

// The set is emptied first, so a throw part way leaves it partly filled; Refresh then never
// reaches the capture and the old entries stay.
void RendererMaterialSwapper::Rebuild() {
  RendererSet_.clear();
  for (const auto& source : ChildRendererSources) CollectRenderers(source, false);
  for (const auto& source : HierarchySources) CollectRenderers(source, true);
  for (const auto& renderer : DirectRenderers) AddToSet(&*renderer);  // throws when missing
}

// Without recursion only direct children are looked at, not the source itself or deeper levels,
// and each child gives at most one renderer.
void RendererMaterialSwapper::CollectRenderers(const engine::Ref<engine::GameObject>& source, bool recursive) {
  engine::GameObject& object = *source;  // throws when missing
  std::vector<engine::Renderer*> found;
  if (recursive) {
    found = object.GetComponentsInChildren<engine::Renderer>(true);
  } else {
    const engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      if (auto* own = transform.GetChild(i).GetGameObject().GetComponent<engine::Renderer>()) found.push_back(own);
    }
  }
  for (engine::Renderer* renderer : found) {
    // The tag is read from the renderer's own object, so a tagged parent does not keep its
    // children out. Direct renderers do not pass this test.
    if (renderer->GetGameObject().CompareTag(kExclusionTag)) continue;
    AddToSet(renderer);
  }
}

void RendererMaterialSwapper::CaptureMaterials() {
  // Clearing drops the handles without destroying the materials, which the renderers' slots may
  // still be using.
  OwnedMaterials_.clear();
  Entries_.clear();
  for (const auto& handle : RendererSet_) {
    engine::Renderer* renderer = handle.Get();
    if (renderer == nullptr) continue;
    std::vector<engine::Ref<engine::Material>> slots = renderer->SharedMaterials();
    for (auto& slot : slots) {
      engine::Material* source = slot.Get();
      if (source == nullptr) continue;
      engine::Material* used = source;
      // The name decides: "Stone" is copied, while "Stone (Instance)" is used as it stands. Both
      // end up in the owned list, so ReleaseMaterials destroys adopted instances too.
      if (source->Name().find(kInstanceMarker) == std::string::npos) {
        used = engine::Material::Instantiate(*source);
        slot = used;
      }
      OwnedMaterials_.emplace_back(used);
      Entries_.push_back(MaterialEntry{engine::Ref<engine::Renderer>(renderer), engine::Ref<engine::Material>(used),
                                       false, used->GetFloat(IntensityPropertyId_), used->GetColor(TintPropertyId_)});
    }
    // The changed slot list has to be written back for the renderer to use the copies. Empty slots
    // stay in it as they were, so the other materials keep their index.
    renderer->SetSharedMaterials(std::move(slots));
  }
}

// Emphasised entries get highlight 1 at any amount, but their intensity and tint change only from
// kFullAmount on. At 0.5 a base intensity of 2 stays 2; at 0.99 it becomes 6. Working from the
// base keeps repeated calls at 6 instead of tripling again.
void RendererMaterialSwapper::SetHighlightAmount(float amount) {
  CurrentAmount_ = amount;
  const bool full = amount >= kFullAmount;
  for (const MaterialEntry& entry : Entries_) {
    engine::Material* material = entry.Material.Get();
    if (entry.Renderer.Get() == nullptr || material == nullptr) continue;
    const bool lit = entry.Emphasised && full;
    material->SetFloat(HighlightPropertyId_, entry.Emphasised ? 1.0f : amount);
    material->SetFloat(IntensityPropertyId_,
                       lit ? entry.BaseIntensity * kEmphasisIntensityFactor : entry.BaseIntensity);
    material->SetColor(TintPropertyId_, lit ? MathHelpers::WithHue(entry.BaseTint, kEmphasisHueDegrees) : entry.BaseTint);
  }
}

// Entries of unlisted renderers keep their flag, so calls with different lists add up.
void RendererMaterialSwapper::SetEmphasis(bool on, const std::vector<engine::Ref<engine::Renderer>>& renderers) {
  for (MaterialEntry& entry : Entries_) {
    if (CollectionExtensions::Contains(renderers, entry.Renderer)) entry.Emphasised = on;
  }
  SetHighlightAmount(CurrentAmount_);
}

void RendererMaterialSwapper::ReleaseMaterials() {
  for (const auto& material : OwnedMaterials_) engine::Material::Destroy(material.Get());
  OwnedMaterials_.clear();
}

}  // namespace gamecore
