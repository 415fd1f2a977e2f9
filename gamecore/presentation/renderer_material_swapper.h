// RendererMaterialSwapper: gives a group of renderers private material copies and drives a
// highlight amount on them, with an emphasised subset that stands out at full highlight.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace gamecore {

class RendererMaterialSwapper : public engine::Component {
 public:
  // One captured material slot of a renderer.
  struct MaterialEntry {
    engine::Ref<engine::Renderer> Renderer;
    engine::Ref<engine::Material> Material;
    bool Emphasised = false;
    float BaseIntensity = 0.0f;
    engine::Color BaseTint;
  };

  // The fixed texts: the three driven shader properties, the tag that keeps a sourced renderer
  // out, and the piece of a material name that marks an instance already made for a renderer.
  static constexpr const char* kHighlightProperty = "_HoverHighlight";
  static constexpr const char* kIntensityProperty = "_HoverIntensity";
  static constexpr const char* kTintProperty = "_HoverTint";
  static constexpr const char* kExclusionTag = "NoHighlight";
  static constexpr const char* kInstanceMarker = " (Instance)";
  // Amounts at or above this light emphasised entries fully (tripled intensity, re-hued tint).
  static constexpr float kFullAmount = 0.99f;
  static constexpr float kEmphasisIntensityFactor = 3.0f;
  static constexpr int kEmphasisHueDegrees = 23;

  std::vector<engine::Ref<engine::GameObject>> ChildRendererSources;
  std::vector<engine::Ref<engine::GameObject>> HierarchySources;
  std::vector<engine::Ref<engine::Renderer>> DirectRenderers;

  RendererMaterialSwapper();

  // Stores the three source arrays, then Rebuild and CaptureMaterials.
  void SetSources(std::vector<engine::Ref<engine::GameObject>> childSources,
                  std::vector<engine::Ref<engine::GameObject>> hierarchySources,
                  std::vector<engine::Ref<engine::Renderer>> directRenderers);
  // Rebuild, then CaptureMaterials; runs at wake too.
  void Refresh();
  // Recollects the renderer set from the sources. A missing source object or direct renderer
  // fails (engine::MissingReferenceError) and ends the operation.
  void Rebuild();
  // Puts owned materials (copies, or adopted instances) into every slot of the collected
  // renderers and rebuilds the entries, none emphasised. No amount is applied.
  void CaptureMaterials();
  void SetHighlightAmount(float amount);
  // Sets or clears the flag of the entries whose renderer is listed, then re-applies the amount.
  void SetEmphasis(bool on, const std::vector<engine::Ref<engine::Renderer>>& renderers);
  // Destroys every owned material; the entries stay and are skipped from then on.
  void ReleaseMaterials();

  const std::vector<engine::Ref<engine::Material>>& OwnedMaterials() const { return OwnedMaterials_; }
  const std::vector<MaterialEntry>& Entries() const { return Entries_; }
  const std::vector<engine::Ref<engine::Renderer>>& RendererSet() const { return RendererSet_; }
  float CurrentAmount() const { return CurrentAmount_; }

 protected:
  void Awake() override { Refresh(); }
  void OnDestroy() override { ReleaseMaterials(); }

 private:
  void CollectRenderers(const engine::Ref<engine::GameObject>& source, bool recursive);
  void AddToSet(engine::Renderer* renderer);

  std::vector<engine::Ref<engine::Renderer>> RendererSet_;  // insertion order, no duplicates
  std::vector<engine::Ref<engine::Material>> OwnedMaterials_;
  int HighlightPropertyId_ = 0;
  int IntensityPropertyId_ = 0;
  int TintPropertyId_ = 0;
  float CurrentAmount_ = 0.0f;
  std::vector<MaterialEntry> Entries_;
};

}  // namespace gamecore
