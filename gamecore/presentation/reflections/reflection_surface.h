// ReflectionSurface: marks renderers as reflective surfaces of the screen-space reflections. It
// collects renderers (its own, its children's filtered, or a hand list) and keeps one record per
// renderer with a reflection material instance per material slot; the main pass prepares the
// records, has them copy the surface's and the volume's values into their instances, and draws
// the renderers with them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace gamecore {

class ReflectionSettings;
class ReflectionSurface;

// One collected renderer and its material instances.
class ReflectionSurfaceRenderer {
 public:
  engine::Ref<engine::Renderer> Renderer;
  std::vector<engine::Ref<engine::Material>> Materials;  // one instance per slot
  std::vector<engine::Ref<engine::Material>> SharedMaterials;
  std::vector<engine::Ref<engine::Material>> CurrentMaterials;
  bool Prepared = false;
  // Every slot weighs 0: the main pass skips the renderer.
  bool Hidden = false;
  engine::Ref<engine::Collider> BoundsCollider;
  bool UseStoredBounds = false;
  engine::Bounds StoredBounds;

  // Reads the shared materials and the bounds collider, stores the submesh bounds of a statically
  // batched renderer without one, and makes a fresh instance of the template per slot (older
  // instances destroyed).
  void Prepare(const engine::Material& templateMaterial);
  // Prepares again when the renderer's shared materials changed since Prepare (engine equality).
  void RefreshMaterials(const engine::Material& templateMaterial);
  // Writes the surface's and the settings' values into every instance; sets Hidden.
  void ApplySettings(const ReflectionSurface& surface, const ReflectionSettings& settings);
  void Invalidate() { Prepared = false; }
  // Destroys every live instance at once.
  void DestroyMaterials();
};

class ReflectionSurface : public engine::Component {
 public:
  ReflectionSurface();

  bool ExcludeFromReflections = false;
  // 0: this object's renderer; 10: this object's and its children's, filtered; else the hand list.
  int CollectionMode = 0;
  int RendererLayers = -1;
  // The transform a collected renderer must lie under, held by its object.
  engine::Ref<engine::GameObject> RootTransform;
  // Submesh k is drawn when the mask is below 1 or has bit k set.
  int SubmeshMask = 0;
  // 1: smoothness, reflectivity and mask from the source material's properties; else the
  // smoothness scaled by the source colour's alpha (2 becomes 0 on enable).
  int PropertySource = 1;
  engine::Ref<engine::Object> DefaultMaskTexture;
  std::string MaskTextureProperty;
  std::string ReflectivityProperty;
  std::string SmoothnessProperty;
  float Smoothness = 0.75f;
  float Reflectivity = 1.0f;
  bool UsePerMaterialValues = false;
  std::vector<engine::Vector2> PerMaterialValues;  // per slot: x reflectivity, y smoothness
  // 0: no normal map; 1: the source material's (else the default); else the default.
  int NormalSource = 1;
  engine::Ref<engine::Object> DefaultNormalMap;
  float NormalMapStrength = 1.0f;
  std::string NormalMapProperty;
  std::string NormalStrengthProperty;
  bool OverrideQuality = false;
  int MaxSteps = 16;
  float DistancePerStep = 0.0f;
  float MaxDistance = 0.0f;  // derived on enable and validation while 0
  float Thickness = 0.3f;
  int RefineSteps = 6;
  bool RefineEnabled = false;
  float StepSize = 0.05f;
  float ReflectivityPower = 2.0f;
  float ReflectivityScale = 0.75f;
  float ReflectivityBias = 0.0f;
  float ScreenEdgeFade = 0.0f;
  float EdgeFade = 0.3f;
  engine::Vector2 SurfaceParams;
  std::vector<ReflectionSurfaceRenderer> Renderers;
  std::vector<engine::Ref<engine::Renderer>> CollectedRenderers;

  // The enabled surfaces.
  static std::vector<engine::Ref<ReflectionSurface>>& Registered() {
    static std::vector<engine::Ref<ReflectionSurface>> registered;
    return registered;
  }
  // Set by the settings' quality presets and the feature's validation; the main pass re-applies
  // every record while it is set and clears it after its surface loop.
  static inline bool SurfacesChanged = false;

  // The inspector's validation: lower limits, the derived MaxDistance, then a new collection.
  void OnValidate();
  // Rebuilds CollectedRenderers (modes 0 and 10) and the records.
  void CollectRenderers();
  // The volume preset's twin on the surface's own fields (10, 20, 30, 35, 40); any level then
  // collects again.
  void ApplyQualityPreset(int level);
  // Destroys every record's instances at once (also when the surface is destroyed).
  void ReleaseMaterials();
  // Every record prepares again on the next frame.
  void InvalidateRenderers();

  static void Reset() {
    Registered().clear();
    SurfacesChanged = false;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace gamecore
