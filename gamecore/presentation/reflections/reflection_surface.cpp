// Reflective surfaces: collection, presets, material instances and their values.
#include "gamecore/presentation/reflections/reflection_surface.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_settings.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace gamecore {
namespace {

namespace names = reflection_names;

// Gives each renderer of a reflective surface its own reflection material instances, filled from
// the surface, the volume settings and the renderer's source materials. CollectRenderers builds
// one record per accepted renderer; Prepare makes a record's instances, RefreshMaterials remakes
// them when the source materials change, and ApplySettings writes the values. Instances and source
// materials are matched by index, so both lists must keep the same length and order. The records
// own their instances, which must be destroyed before the records are dropped.
int Id(int index) { return ReflectionShaderIds::Id(index); }

// The quality values a record uses: the surface's own or the volume's.
struct Quality {
  float edgeFade;
  bool refineEnabled;
  float thickness;
  float stepSize;
  float screenEdgeFade;
  int maxSteps;
  int refineSteps;
  float maxDistance;
  float reflectivityScale;
  float reflectivityBias;
  float reflectivityPower;
};

// The choice is all or nothing: with OverrideQuality every value comes from the surface, otherwise
// every value comes from the volume.
Quality QualityOf(const ReflectionSurface& surface, const ReflectionSettings& settings) {
  if (surface.OverrideQuality) {
    return {surface.EdgeFade,     surface.RefineEnabled,     surface.Thickness,        surface.StepSize,
            surface.ScreenEdgeFade, surface.MaxSteps,        surface.RefineSteps,      surface.MaxDistance,
            surface.ReflectivityScale, surface.ReflectivityBias, surface.ReflectivityPower};
  }
  return {settings.EdgeFade.Value(),          settings.RefineEnabled.Value(),    settings.Thickness.Value(),
          settings.StepSize.Value(),          settings.ScreenEdgeFade.Value(),   settings.MaxSteps.Value(),
          settings.RefineSteps.Value(),       settings.MaxDistance.Value(),      settings.ReflectivityScale.Value(),
          settings.ReflectivityBias.Value(),  settings.ReflectivityPower.Value()};
}

// A float of the source by its configured name, else by the shared id; unchanged without either.
void ReadFloat(const engine::Material& source, const std::string& name, int idIndex, float& value) {
  if (!name.empty() && source.HasFloat(name)) {
    value = source.GetFloat(name);
  } else if (source.HasFloat(Id(idIndex))) {
    value = source.GetFloat(Id(idIndex));
  }
}

// Chooses in the same order as ReadFloat. What the source returns replaces the default even if it
// is empty, so the caller tests the texture before binding it.
void ReadTexture(const engine::Material& source, const std::string& name, int idIndex, engine::Ref<engine::Object>& value) {
  if (!name.empty() && source.HasTexture(name)) {
    value = source.GetTexture(name);
  } else if (source.HasTexture(Id(idIndex))) {
    value = source.GetTexture(Id(idIndex));
  }
}

}  // namespace

// The slots stay in the list, so its length still matches the shared materials.
void ReflectionSurfaceRenderer::DestroyMaterials() {
  for (engine::Ref<engine::Material>& instance : Materials) {
    if (engine::Material* material = instance.Get()) engine::Material::Destroy(material);
  }
}

void ReflectionSurfaceRenderer::Prepare(const engine::Material& templateMaterial) {
  Prepared = true;
  engine::Renderer* renderer = Renderer.Get();
  // Without a renderer the list is empty, which leaves no instances, and ApplySettings then marks
  // the record hidden.
  SharedMaterials = renderer != nullptr ? renderer->SharedMaterials() : std::vector<engine::Ref<engine::Material>>{};
  BoundsCollider = renderer != nullptr ? renderer->GetGameObject().GetComponent<engine::Collider>() : nullptr;
  UseStoredBounds = false;

  // A statically batched renderer draws a run of sub-meshes from a combined mesh, so its bounds
  // are joined from that run alone. With start index 3 and two materials, sub-meshes 3 and 4
  // count. A collider, when present, takes precedence.
  if (renderer != nullptr && renderer->isPartOfStaticBatch && !BoundsCollider) {
    const auto* filter = renderer->GetGameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->sharedMesh.Get() : nullptr;
    if (mesh != nullptr) {
      const int first = renderer->subMeshStartIndex;
      StoredBounds = mesh->GetSubMesh(first).bounds;
      for (int k = 1; k < static_cast<int>(SharedMaterials.size()); ++k) StoredBounds.Encapsulate(mesh->GetSubMesh(first + k).bounds);
      UseStoredBounds = true;
    }
  }

  // On a change of length the old instances must go before assign, which would otherwise drop the
  // last references held here without destroying them.
  if (Materials.size() != SharedMaterials.size()) {
    DestroyMaterials();
    Materials.assign(SharedMaterials.size(), engine::Ref<engine::Material>());
  }
  // With an unchanged length the old instances are still alive here, and each is replaced by a
  // fresh copy of the template at the same index.
  for (engine::Ref<engine::Material>& slot : Materials) {
    if (engine::Material* old = slot.Get()) engine::Material::Destroy(old);
    slot = engine::Material::Instantiate(templateMaterial);
  }
}

// Does nothing until Prepare has run once. After that, a different count or a single different
// entry remakes all the instances, since each one depends on the source at its index.
void ReflectionSurfaceRenderer::RefreshMaterials(const engine::Material& templateMaterial) {
  const engine::Renderer* renderer = Renderer.Get();
  if (!Prepared || renderer == nullptr) return;
  CurrentMaterials = renderer->SharedMaterials();
  bool changed = CurrentMaterials.size() != SharedMaterials.size();
  for (std::size_t i = 0; !changed && i < CurrentMaterials.size(); ++i) changed = !(CurrentMaterials[i] == SharedMaterials[i]);
  if (changed) Prepare(templateMaterial);
}

void ReflectionSurfaceRenderer::ApplySettings(const ReflectionSurface& surface, const ReflectionSettings& settings) {
  // Sums the value that decides visibility over all materials; the total sets Hidden at the end.
  float weightSum = 0.0f;
  const Quality q = QualityOf(surface, settings);
  for (std::size_t i = 0; i < Materials.size(); ++i) {
    engine::Material* m = Materials[i].Get();
    if (m == nullptr) continue;
    const engine::Material* source = i < SharedMaterials.size() ? SharedMaterials[i].Get() : nullptr;

    engine::Ref<engine::Object> mask = surface.DefaultMaskTexture;
    float smoothness = surface.Smoothness;
    float reflectivity = surface.Reflectivity;
    // An index past the end of the list falls back to the surface's common values. In each entry x
    // is the reflectivity and y the smoothness.
    if (surface.UsePerMaterialValues && i < surface.PerMaterialValues.size()) {
      smoothness = surface.PerMaterialValues[i].y;
      reflectivity = surface.PerMaterialValues[i].x;
    }
    engine::Ref<engine::Object> normalMap = surface.DefaultNormalMap;
    float strength = surface.NormalMapStrength;
    // An active G-buffer forces mode 1, whatever the surface asks for.
    const int normalMode = ReflectionsRendererFeature::GBufferActive ? 1 : surface.NormalSource;

    // Instances keep their keywords between calls, so these flags record what was bound this time
    // and the keywords left over are switched off below.
    bool maskOn = false;
    bool normalOn = false;
    if (source != nullptr) {
      // Source 1 takes the values from the source material. Otherwise the first colour found, 15
      // before 16, scales smoothness by its alpha: 0.8 with alpha 0.5 gives 0.4.
      if (surface.PropertySource == 1) {
        ReadFloat(*source, surface.ReflectivityProperty, 18, reflectivity);
        ReadFloat(*source, surface.SmoothnessProperty, 17, smoothness);
        ReadTexture(*source, surface.MaskTextureProperty, 20, mask);
      } else if (source->HasColor(Id(15))) {
        smoothness *= source->GetColor(Id(15)).a;
      } else if (source->HasColor(Id(16))) {
        smoothness *= source->GetColor(Id(16)).a;
      }
      if (engine::Object* texture = mask.Get()) {
        m->SetTexture(Id(19), texture);
        m->EnableKeyword(names::kMaskTextureKeyword);
        maskOn = true;
      }
      // Only mode 1 looks for a map and strength in the source material; another non-zero mode
      // uses the surface's own. Unlike the other floats, the strength has no fallback to a shared
      // id.
      if (normalMode == 1) {
        ReadTexture(*source, surface.NormalMapProperty, 2, normalMap);
        if (!surface.NormalStrengthProperty.empty() && source->HasFloat(surface.NormalStrengthProperty)) {
          strength = source->GetFloat(surface.NormalStrengthProperty);
        }
      }
      if (normalMode != 0) {
        if (engine::Object* texture = normalMap.Get()) {
          m->SetTexture(Id(2), texture);
          // The source's vector 5 is stored under id 3 of the instance, so the normal map is used
          // with the source's own vector.
          if (source->HasVector(Id(5))) m->SetVector(Id(3), source->GetVector(Id(5)));
          m->SetFloat(Id(4), strength);
          m->EnableKeyword(names::kNormalMapKeyword);
          normalOn = true;
        }
      }
    }
    if (!maskOn) m->DisableKeyword(names::kMaskTextureKeyword);
    if (!normalOn) m->DisableKeyword(names::kNormalMapKeyword);
    if (normalMode == 0 && ReflectionsRendererFeature::NormalsActive) m->EnableKeyword(names::kScreenNormalsKeyword);

    // Mode 10 judges visibility by reflectivity, the other modes by smoothness.
    if (settings.FadeMode.Value() == 10) {
      weightSum += reflectivity;
      m->EnableKeyword(names::kCurveKeyword);
    } else {
      weightSum += smoothness;
      m->DisableKeyword(names::kCurveKeyword);
    }

    if (q.edgeFade > 0.0f) {
      m->EnableKeyword(names::kEdgeKeyword);
    } else {
      m->DisableKeyword(names::kEdgeKeyword);
    }
    if (q.refineEnabled) {
      m->EnableKeyword(names::kRefineKeyword);
    } else {
      m->DisableKeyword(names::kRefineKeyword);
    }
    // Several values share a vector, so the component order must match what the shader reads. Here
    // x is a product: thickness 0.3 and step 0.05 give 0.015.
    m->SetVector(Id(27), {q.thickness * q.stepSize, settings.Roughness.Value(), settings.ProbeBlend.Value(), 0.0f});
    // The small addend keeps y above zero when the screen edge fade is 0.
    m->SetVector(Id(24), {q.edgeFade, q.screenEdgeFade + 0.0001f, settings.Intensity.Value(), reflectivity});
    m->SetVector(Id(23), {q.thickness, static_cast<float>(q.maxSteps), static_cast<float>(q.refineSteps), q.maxDistance});
    // The bias is stored with 1 added, so a bias of 0 arrives as 1.
    m->SetVector(Id(21), {smoothness, q.reflectivityScale, q.reflectivityBias + 1.0f, q.reflectivityPower});
    m->SetVector(Id(22), {surface.SurfaceParams.x, surface.SurfaceParams.y, 0.0f, 0.0f});
  }
  // One non-zero material is enough to show the renderer: smoothness 0 and 0.4 sum to 0.4. Slots
  // without an instance add nothing.
  Hidden = Materials.empty() || weightSum == 0.0f;
}

// The names start out equal to the shared properties, so lookups by name and by id agree until a
// name is changed.
ReflectionSurface::ReflectionSurface()
    : MaskTextureProperty(names::kPropertyNames[20]),
      ReflectivityProperty(names::kPropertyNames[18]),
      SmoothnessProperty(names::kPropertyNames[17]),
      NormalMapProperty(names::kPropertyNames[2]),
      NormalStrengthProperty(names::kPropertyNames[4]) {}

void ReflectionSurface::OnEnable() {
  if (PropertySource == 2) PropertySource = 0;
  // A distance of 0 stands for "derive it": steps times distance per step, at least 0.1.
  if (MaxDistance == 0.0f) MaxDistance = std::max(0.1f, static_cast<float>(MaxSteps) * DistancePerStep);
  CollectRenderers();
  Registered().emplace_back(this);
}

// Removes only the registration. The records and their material instances survive until the next
// collection or destruction.
void ReflectionSurface::OnDisable() {
  auto& registered = Registered();
  auto it = std::find_if(registered.begin(), registered.end(),
                         [this](const engine::Ref<ReflectionSurface>& s) { return s.Get() == this; });
  if (it != registered.end()) registered.erase(it);
}

void ReflectionSurface::OnDestroy() { ReleaseMaterials(); }

void ReflectionSurface::OnValidate() {
  ReflectivityBias = std::max(0.0f, ReflectivityBias);
  Thickness = std::max(0.01f, Thickness);
  StepSize = std::max(0.01f, StepSize);
  ScreenEdgeFade = std::max(0.0f, ScreenEdgeFade);
  ReflectivityPower = std::max(1.0f, ReflectivityPower);
  // Must come before the 0.1 limit, which would turn 0 into 0.1 and so hide the request to derive
  // the distance.
  if (MaxDistance == 0.0f) MaxDistance = static_cast<float>(MaxSteps) * DistancePerStep;
  MaxDistance = std::max(0.1f, MaxDistance);
  CollectRenderers();
}

// Mode 0 takes the object's own renderer and mode 10 searches its children. Any other mode keeps
// CollectedRenderers as it stands and only rebuilds the records from it.
void ReflectionSurface::CollectRenderers() {
  engine::GameObject& object = GetGameObject();
  if (CollectionMode == 0) {
    CollectedRenderers.clear();
    if (engine::Renderer* own = object.GetComponent<engine::Renderer>()) CollectedRenderers.emplace_back(own);
  } else if (CollectionMode == 10) {
    CollectedRenderers.clear();
    const engine::GameObject* root = RootTransform.Get();
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
      const engine::GameObject& owner = renderer->GetGameObject();
      // Layer 5 tests bit value 32; a mask of -1 has every bit set and accepts all layers.
      if ((static_cast<unsigned>(RendererLayers) & (1u << static_cast<unsigned>(owner.Layer()))) == 0) continue;
      if (root != nullptr && !renderer->GetGameObject().IsChildOf(root)) continue;
      bool otherSurface = false;
      // A renderer whose object carries another surface component is left to that one, so a
      // parent's search does not claim it as well.
      for (const ReflectionSurface* surface : owner.GetComponents<ReflectionSurface>()) otherSurface |= surface != this;
      if (otherSurface) continue;
      CollectedRenderers.emplace_back(renderer);
    }
  }

  // The dropped records' instances go with them.
  ReleaseMaterials();
  Renderers.clear();
  // The check follows the release and the clear, so a surface that has just been excluded ends
  // with no records.
  if (ExcludeFromReflections) return;
  for (const engine::Ref<engine::Renderer>& ref : CollectedRenderers) {
    engine::Renderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    bool excluded = false;
    // Any surface component on the renderer's object can exclude it, even when this surface does
    // not.
    for (const ReflectionSurface* surface : renderer->GetGameObject().GetComponents<ReflectionSurface>()) {
      excluded |= surface->ExcludeFromReflections;
    }
    if (excluded) continue;
    ReflectionSurfaceRenderer record;
    record.Renderer = renderer;
    Renderers.push_back(std::move(record));
  }
}

// The new values take effect only while OverrideQuality is set. An unknown level changes no value
// but still rebuilds the records.
void ReflectionSurface::ApplyQualityPreset(int level) {
  struct Preset {
    int level;
    int maxSteps;
    float maxDistance;
    int refineSteps;
    bool refineEnabled;
    bool setsStepSize;  // to 0.05
    bool setsEdgeFade;  // to 0.3
  };
  static constexpr Preset kPresets[] = {
      {10, 16, 6.0f, 4, false, false, true},  {20, 24, 12.0f, 5, false, false, false},
      {30, 48, 24.0f, 6, false, true, false}, {35, 128, 48.0f, 7, true, true, false},
      {40, 200, 64.0f, 8, true, true, false},
  };
  for (const Preset& p : kPresets) {
    if (p.level != level) continue;
    MaxSteps = p.maxSteps;
    MaxDistance = p.maxDistance;
    RefineSteps = p.refineSteps;
    RefineEnabled = p.refineEnabled;
    if (p.setsStepSize) StepSize = 0.05f;
    if (p.setsEdgeFade) EdgeFade = 0.3f;
    Thickness = std::max(0.5f, Thickness);
  }
  CollectRenderers();
}

// Keeps the records, whose slots now refer to destroyed instances; Prepare fills them again.
void ReflectionSurface::ReleaseMaterials() {
  for (ReflectionSurfaceRenderer& record : Renderers) record.DestroyMaterials();
}

void ReflectionSurface::InvalidateRenderers() {
  for (ReflectionSurfaceRenderer& record : Renderers) record.Invalidate();
}

}  // namespace gamecore
