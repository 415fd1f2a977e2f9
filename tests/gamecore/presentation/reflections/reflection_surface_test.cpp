// Reflective surfaces: what they collect, their presets and validation, and their records'
// material instances and values.
#include "gamecore/presentation/reflections/reflection_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_settings.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = reflection_names;
using engine::Vector4;
using Renderers = std::vector<engine::Ref<engine::Renderer>>;

// Builds small object trees, lets surfaces collect renderers into records, and checks what those
// records then hold. Collection runs when a surface becomes enabled or when CollectRenderers is
// called. Prepare makes a record's material instances from a reflection material, and
// ApplySettings then writes the surface, source material and volume values into them, so Prepare
// has to come first. The feature's static flags also steer ApplySettings, and the tests set them
// by hand.
int Id(int index) { return ReflectionShaderIds::Id(index); }

class ReflectionSurfaceTest : public testing::GameTest {
 protected:
  // Gives each slot its own material, so slots can be told apart later. A null parent makes a root
  // object.
  engine::Renderer* Child(engine::GameObject* parent, const char* name, int layer = 0, int slots = 1) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLayer(layer);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    std::vector<engine::Ref<engine::Material>> materials;
    for (int i = 0; i < slots; ++i) materials.emplace_back(engine::Material::Create(name));
    renderer->SetSharedMaterials(materials);
    return renderer;
  }

  // A surface added to a dormant-free object after its fields are set (as a scene builder does).
  template <class F>
  ReflectionSurface* AddSurface(engine::GameObject* object, F configure) {
    // While the object is inactive, adding the component does not enable it, so the first
    // collection waits for SetActive(true) and sees the configured fields. Otherwise it would run
    // with the defaults.
    object->SetActive(false);
    auto* surface = object->AddComponent<ReflectionSurface>();
    configure(*surface);
    object->SetActive(true);
    return surface;
  }

  // Keeps record order, so comparisons with an expected list check the order of collection as well
  // as its content.
  static Renderers RecordsOf(const ReflectionSurface& surface) {
    Renderers out;
    for (const auto& record : surface.Renderers) out.push_back(record.Renderer);
    return out;
  }
};

TEST_F(ReflectionSurfaceTest, CollectsByModeWithTheLayerRootAndOtherSurfaceFilters) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::Renderer* own = Child(root, "Own");
  // Own leaves the tree before any surface collects, so the surface on Root cannot find it. It
  // serves the single-renderer case further down.
  own->GetGameObject().SetParent(nullptr);
  engine::Renderer* first = Child(root, "First");
  engine::Renderer* middle = Child(root, "Middle", 5);
  engine::Renderer* third = Child(root, "Third");
  third->GetGameObject().SetActive(false);  // inactive ones count
  engine::Renderer* other = Child(root, "Other");
  other->GetGameObject().AddComponent<ReflectionSurface>();

  // Mode 10: every layer but 5; the child with its own surface is left to that surface.
  ReflectionSurface* surface = AddSurface(root, [](ReflectionSurface& s) {
    s.CollectionMode = 10;
    // Clears bit 5 only: Middle on layer 5 drops out, while First and Third on layer 0 pass.
    s.RendererLayers = ~(1 << 5);
  });
  EXPECT_EQ(surface->CollectedRenderers, (Renderers{first, third}));
  EXPECT_EQ(RecordsOf(*surface), (Renderers{first, third}));

  // A root transform keeps what lies under it.
  surface->RootTransform = &third->GetGameObject();
  // The new root filter is applied by this call. Third is itself the root transform and is kept,
  // so the root counts as lying under itself.
  surface->CollectRenderers();
  EXPECT_EQ(RecordsOf(*surface), (Renderers{third}));

  // Mode 0: the object's own renderer, if any.
  ReflectionSurface* single = own->GetGameObject().AddComponent<ReflectionSurface>();
  EXPECT_EQ(RecordsOf(*single), (Renderers{own}));
  // Root has no renderer of its own, so a second surface there, left in its default mode, ends up
  // with no records.
  EXPECT_TRUE(surface->GetGameObject().AddComponent<ReflectionSurface>()->Renderers.empty());

  // A hand list stays as assigned; dead entries build no record.
  ReflectionSurface* hand = engine::GameObject::Create("Hand")->AddComponent<ReflectionSurface>();
  // The component was enabled before its mode was set, so the hand list needs the explicit
  // CollectRenderers call below to become records.
  hand->CollectionMode = 3;
  hand->CollectedRenderers = {middle, first, nullptr};
  hand->CollectRenderers();
  EXPECT_EQ(RecordsOf(*hand), (Renderers{middle, first}));

  // The five are the surfaces on Other, Own and Hand plus the two on Root. A surface without
  // records still counts, and disabling one takes it out of the registry.
  EXPECT_EQ(ReflectionSurface::Registered().size(), 5u);
  hand->SetEnabled(false);
  EXPECT_EQ(ReflectionSurface::Registered().size(), 4u);
}

TEST_F(ReflectionSurfaceTest, AnExcludingSurfaceBuildsNothingAndItsRenderersAreSkippedByEverySurface) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::Renderer* kept = Child(root, "Kept");
  engine::Renderer* excluded = Child(root, "Excluded");
  // This surface is added before the parent's, so its flag is already set when the parent
  // collects.
  ReflectionSurface* childSurface = AddSurface(&excluded->GetGameObject(), [](ReflectionSurface& s) { s.ExcludeFromReflections = true; });
  EXPECT_TRUE(childSurface->Renderers.empty());
  ReflectionSurface* parent = AddSurface(root, [](ReflectionSurface& s) { s.CollectionMode = 10; });
  EXPECT_EQ(RecordsOf(*parent), (Renderers{kept}));

  // The exclusion reaches hand lists too: Excluded is named directly here and still gets no
  // record.
  ReflectionSurface* hand = AddSurface(engine::GameObject::Create("Hand"), [&](ReflectionSurface& s) {
    s.CollectionMode = 1;
    s.CollectedRenderers = {excluded, kept};
  });
  EXPECT_EQ(RecordsOf(*hand), (Renderers{kept}));
}

TEST_F(ReflectionSurfaceTest, EnableDerivesTheDistanceAndTurnsPropertySourceTwoIntoZero) {
  struct Case {
    int maxSteps;
    float perStep, maxDistance;
    int source;
    float distance;
    int sourceAfter;
  };
  // With MaxDistance 0 the distance is steps times length per step: 32 × 0.5 = 16. In the second
  // case 32 × 0 = 0 is raised to the floor of 0.1. In the third the given 7 is kept although the
  // product would be 16. Only property source 2 is rewritten; 1 and 3 survive.
  const Case cases[] = {{32, 0.5f, 0.0f, 2, 16.0f, 0}, {32, 0.0f, 0.0f, 1, 0.1f, 1}, {32, 0.5f, 7.0f, 3, 7.0f, 3}};
  for (const Case& c : cases) {
    ReflectionSurface* surface = AddSurface(engine::GameObject::Create("S"), [&](ReflectionSurface& s) {
      s.MaxSteps = c.maxSteps;
      s.DistancePerStep = c.perStep;
      s.MaxDistance = c.maxDistance;
      s.PropertySource = c.source;
    });
    EXPECT_FLOAT_EQ(surface->MaxDistance, c.distance);
    EXPECT_EQ(surface->PropertySource, c.sourceAfter);
  }

  // This surface is already enabled when the bad values are written, so OnValidate alone has to
  // correct them. Each comes back at its lower bound, for example a power of 0.5 becomes 1.
  ReflectionSurface* surface = engine::GameObject::Create("V")->AddComponent<ReflectionSurface>();
  surface->ReflectivityBias = -1.0f;
  surface->Thickness = 0.0f;
  surface->StepSize = 0.0f;
  surface->ReflectivityPower = 0.5f;
  surface->MaxDistance = 0.0f;
  surface->DistancePerStep = 0.001f;
  surface->OnValidate();
  EXPECT_EQ(surface->ReflectivityBias, 0.0f);
  EXPECT_EQ(surface->Thickness, 0.01f);
  EXPECT_EQ(surface->StepSize, 0.01f);
  EXPECT_EQ(surface->ReflectivityPower, 1.0f);
  EXPECT_EQ(surface->MaxDistance, 0.1f);
}

TEST_F(ReflectionSurfaceTest, QualityPresetsChangeTheFiveLevelsAndAlwaysCollectAgain) {
  engine::GameObject* object = engine::GameObject::Create("S");
  engine::Renderer* renderer = object->AddComponent<engine::MeshRenderer>();
  ReflectionSurface* surface = object->AddComponent<ReflectionSurface>();
  surface->Renderers.clear();  // collecting again rebuilds it

  surface->ApplyQualityPreset(15);
  EXPECT_EQ(surface->MaxSteps, 16);
  EXPECT_EQ(surface->Thickness, 0.3f);
  EXPECT_EQ(RecordsOf(*surface), (Renderers{renderer}));

  // These two values must survive preset 20, which sets the steps, distance and thickness but
  // leaves step size and edge fade alone. A preset writes only some of the fields, so the final
  // state depends on which presets ran before it.
  surface->StepSize = 0.2f;
  surface->EdgeFade = 0.1f;
  surface->ApplyQualityPreset(20);
  EXPECT_EQ(surface->MaxSteps, 24);
  EXPECT_EQ(surface->MaxDistance, 12.0f);
  EXPECT_EQ(surface->StepSize, 0.2f);
  EXPECT_EQ(surface->EdgeFade, 0.1f);
  EXPECT_EQ(surface->Thickness, 0.5f);
  // Preset 10 does write the edge fade, replacing the 0.1 set by hand.
  surface->ApplyQualityPreset(10);
  EXPECT_EQ(surface->EdgeFade, 0.3f);
  // Preset 40 also writes the step size, so the 0.2 that outlived the earlier presets ends here.
  surface->ApplyQualityPreset(40);
  EXPECT_EQ(surface->MaxSteps, 200);
  EXPECT_TRUE(surface->RefineEnabled);
  EXPECT_EQ(surface->StepSize, 0.05f);
}

TEST_F(ReflectionSurfaceTest, PrepareMakesOneInstancePerSlotAndStoresStaticBatchBounds) {
  engine::Renderer* renderer = Child(nullptr, "R", 0, 2);
  ReflectionSurface* surface = renderer->GetGameObject().AddComponent<ReflectionSurface>();
  engine::Material* reflection = engine::Material::Create("Reflection");
  // A marker value on the shared material; reading it back from an instance shows that the
  // instance starts from this material's values.
  reflection->SetFloat(Id(33), 0.25f);
  // A reference into the surface's own list. Collecting again rebuilds that list and could leave
  // the reference dangling, so from here on only the record's methods are called.
  ReflectionSurfaceRenderer& record = surface->Renderers.at(0);
  record.Prepare(*reflection);
  ASSERT_EQ(record.Materials.size(), 2u);
  EXPECT_EQ(record.Materials[0]->GetFloat(Id(33)), 0.25f);
  EXPECT_FALSE(record.UseStoredBounds);

  // Adding a slot: the next refresh prepares again, one more instance, the old ones destroyed.
  const engine::Ref<engine::Material> old = record.Materials[0];
  record.RefreshMaterials(*reflection);
  EXPECT_EQ(record.Materials[0], old);  // nothing changed
  auto materials = renderer->SharedMaterials();
  materials.emplace_back(engine::Material::Create("Third"));
  renderer->SetSharedMaterials(materials);
  record.RefreshMaterials(*reflection);
  EXPECT_EQ(record.Materials.size(), 3u);
  EXPECT_FALSE(old);
  // A destroyed shared material equals a missing one: no new preparation for that.
  materials[2] = nullptr;
  renderer->SetSharedMaterials(materials);
  record.RefreshMaterials(*reflection);
  // Slot 2 has no shared material now but still gets an instance, since instances are counted by
  // slot and not by material.
  const engine::Ref<engine::Material> kept = record.Materials[2];
  engine::Material::Destroy(materials[1].Get());
  // The record last saw a live material in slot 1, which has since been destroyed, and the new
  // list has null there. If the two compared as different, the record would prepare again and the
  // instance in kept would be replaced.
  renderer->SetSharedMaterials({materials[0], nullptr, nullptr});
  record.RefreshMaterials(*reflection);
  EXPECT_EQ(record.Materials[2], kept);

  // Statically batched without a collider: the submeshes from the start index, one per slot.
  renderer->isPartOfStaticBatch = true;
  renderer->subMeshStartIndex = 1;
  // Two slots with start index 1 select submeshes 1 and 2. The same material in both slots is
  // fine.
  renderer->SetSharedMaterials({materials[0], materials[0]});
  engine::Mesh* mesh = engine::Mesh::Create("Combined");
  // Submesh 1 uses (5, 0, 0) and (6, 1, 0), submesh 2 uses (-3, 0, 2), which together give a
  // minimum of (-3, 0, 0) and a maximum of (6, 1, 2). Submesh 3 lies outside the slot range;
  // counting it would push the maximum to 9.
  mesh->vertices = {{0, 0, 0}, {1, 1, 1}, {5, 0, 0}, {6, 1, 0}, {-3, 0, 2}, {9, 9, 9}};
  mesh->SetSubMeshCount(4);
  mesh->SetTriangles({0, 1, 0}, 0);
  mesh->SetTriangles({2, 3, 2}, 1);
  mesh->SetTriangles({4, 4, 4}, 2);
  mesh->SetTriangles({5, 5, 5}, 3);
  renderer->GetGameObject().AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  record.Prepare(*reflection);
  EXPECT_TRUE(record.UseStoredBounds);
  EXPECT_EQ(record.StoredBounds.Min(), (engine::Vector3{-3, 0, 0}));
  EXPECT_EQ(record.StoredBounds.Max(), (engine::Vector3{6, 1, 2}));
  // A collider takes over.
  renderer->GetGameObject().AddComponent<engine::Collider>();
  // The choice between stored bounds and collider is made in Prepare, so it has to run again after
  // the collider is added.
  record.Prepare(*reflection);
  EXPECT_FALSE(record.UseStoredBounds);
  EXPECT_TRUE(record.BoundsCollider);

  // Destroying the surface destroys its instances.
  const engine::Ref<engine::Material> instance = record.Materials[0];
  // The record lives inside the surface, so neither may be touched after this call. The Ref taken
  // above is what remains to check.
  engine::Runtime::Current().DestroyImmediate(surface);
  EXPECT_FALSE(instance);
}

// Adds a volume's settings and one reflection material to the surface fixture. Both go straight to
// the record, so no frame has to be rendered before values can be checked.
class ReflectionSurfaceSettingsTest : public ReflectionSurfaceTest {
 protected:
  void SetUp() override {
    ReflectionSurfaceTest::SetUp();
    settings = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>()->profile.Add<ReflectionSettings>();
    settings->Intensity.Override(0.8f);
    reflection = engine::Material::Create("Reflection");
  }

  // Prepares and applies the surface's single record; its first instance.
  engine::Material* Apply(ReflectionSurface& surface) {
    // Preparing each time can replace the instances, so callers take the returned pointer anew
    // after every call. The at(0) on Materials throws for a renderer without slots, so that case
    // must run the two steps itself.
    ReflectionSurfaceRenderer& record = surface.Renderers.at(0);
    record.Prepare(*reflection);
    record.ApplySettings(surface, *settings);
    return record.Materials.at(0).Get();
  }

  ReflectionSettings* settings = nullptr;
  engine::Material* reflection = nullptr;
};

TEST_F(ReflectionSurfaceSettingsTest, ValuesComeFromTheSourceMaterialOrTheSurface) {
  engine::Renderer* renderer = Child(nullptr, "R", 0, 2);
  ReflectionSurface* surface = renderer->GetGameObject().AddComponent<ReflectionSurface>();
  engine::Material* source = renderer->SharedMaterials()[0].Get();
  engine::Material* mask = engine::Material::Create("MaskTexture");  // any engine object serves as a texture
  // Set by name here and read elsewhere by id; both reach the same property.
  source->SetFloat(names::kPropertyNames[18], 0.6f);
  source->SetFloat("_Gloss", 0.4f);
  source->SetTexture(Id(20), mask);
  surface->SmoothnessProperty = "_Gloss";
  engine::Material* m = Apply(*surface);
  // The third component is the volume's overridden intensity of 0.8, the fourth the 0.6 set on the
  // source material.
  EXPECT_EQ(m->GetVector(Id(24)), (Vector4{settings->EdgeFade.Value(), 0.0001f, 0.8f, 0.6f}));
  EXPECT_EQ(m->GetVector(Id(21)).x, 0.4f);
  // The mask changes property on the way: it is read from id 20 on the source and written to id 19
  // on the instance.
  EXPECT_EQ(m->GetTexture(Id(19)), mask);
  EXPECT_TRUE(m->IsKeywordEnabled(names::kMaskTextureKeyword));
  EXPECT_FALSE(m->IsKeywordEnabled(names::kNormalMapKeyword));
  EXPECT_FALSE(surface->Renderers[0].Hidden);
  // The second slot's source has nothing: the surface's defaults.
  const engine::Material* second = surface->Renderers[0].Materials[1].Get();
  // Neither _Gloss nor the property at index 18 was set on this slot's source, so each slot falls
  // back on its own, whatever the first one found.
  EXPECT_EQ(second->GetVector(Id(21)).x, 0.75f);
  EXPECT_EQ(second->GetVector(Id(24)).w, 1.0f);

  // Colour alpha scales the smoothness with any other property source.
  surface->PropertySource = 0;
  source->SetColor(Id(16), {1, 1, 1, 0.5f});
  m = Apply(*surface);
  // The surface's smoothness 0.75 times the colour's alpha 0.5 gives 0.375. The source's _Gloss of
  // 0.4 no longer counts, and its mask texture is ignored although still assigned.
  EXPECT_EQ(m->GetVector(Id(21)).x, 0.375f);
  EXPECT_FALSE(m->IsKeywordEnabled(names::kMaskTextureKeyword));

  // Normal maps: the source's with its strength and scale-offset.
  engine::Material* normal = engine::Material::Create("NormalTexture");
  source->SetTexture(Id(2), normal);
  source->SetFloat(Id(4), 0.3f);
  source->SetVector(Id(5), {2, 2, 0, 0});
  m = Apply(*surface);
  EXPECT_EQ(m->GetTexture(Id(2)), normal);
  EXPECT_EQ(m->GetFloat(Id(4)), 0.3f);
  // The scale-offset moves from id 5 on the source to id 3 on the instance, while the texture and
  // its strength keep their ids.
  EXPECT_EQ(m->GetVector(Id(3)), (Vector4{2, 2, 0, 0}));
  EXPECT_TRUE(m->IsKeywordEnabled(names::kNormalMapKeyword));
  surface->NormalSource = 0;
  // With normal source 0 the source's map is left out even though it is still assigned, and this
  // flag brings in the screen normals instead.
  ReflectionsRendererFeature::NormalsActive = true;
  m = Apply(*surface);
  EXPECT_FALSE(m->IsKeywordEnabled(names::kNormalMapKeyword));
  EXPECT_TRUE(m->IsKeywordEnabled(names::kScreenNormalsKeyword));
  ReflectionsRendererFeature::GBufferActive = true;  // forces the source's normal map
  m = Apply(*surface);
  EXPECT_TRUE(m->IsKeywordEnabled(names::kNormalMapKeyword));
}

TEST_F(ReflectionSurfaceSettingsTest, QualityFromTheVolumeOrTheSurfaceAndHiddenRecords) {
  engine::Renderer* renderer = Child(nullptr, "R");
  ReflectionSurface* surface = renderer->GetGameObject().AddComponent<ReflectionSurface>();
  surface->SurfaceParams = {0.2f, 0.7f};
  settings->MaxSteps.Override(64);
  settings->Roughness.Override(0.1f);
  engine::Material* m = Apply(*surface);
  // The 64 comes from the volume's override. The surface's own quality fields are not used while
  // OverrideQuality is off.
  EXPECT_EQ(m->GetVector(Id(23)), (Vector4{0.3f, 64.0f, 6.0f, 24.0f}));
  // The first component is 0.3 × 0.05 = 0.015, the second the roughness override of 0.1.
  EXPECT_EQ(m->GetVector(Id(27)), (Vector4{0.3f * 0.05f, 0.1f, 0.0f, 0.0f}));
  EXPECT_EQ(m->GetVector(Id(22)), (Vector4{0.2f, 0.7f, 0.0f, 0.0f}));
  EXPECT_TRUE(m->IsKeywordEnabled(names::kEdgeKeyword));

  // From here the surface's levels win over the volume's: 8 steps replace 64 and distance 3
  // replaces 24. Its edge fade of 0 also switches the edge keyword off.
  surface->OverrideQuality = true;
  surface->MaxSteps = 8;
  surface->MaxDistance = 3.0f;
  surface->EdgeFade = 0.0f;
  surface->RefineEnabled = true;
  m = Apply(*surface);
  EXPECT_EQ(m->GetVector(Id(23)), (Vector4{0.3f, 8.0f, 6.0f, 3.0f}));
  EXPECT_FALSE(m->IsKeywordEnabled(names::kEdgeKeyword));
  EXPECT_TRUE(m->IsKeywordEnabled(names::kRefineKeyword));

  // Weight 0 everywhere: hidden; with the curve fade the reflectivity weighs instead.
  surface->Smoothness = 0.0f;
  Apply(*surface);
  EXPECT_TRUE(surface->Renderers[0].Hidden);
  // Smoothness is still 0, so the record comes back only because this mode weighs by reflectivity.
  settings->FadeMode.Override(10);
  m = Apply(*surface);
  EXPECT_FALSE(surface->Renderers[0].Hidden);
  EXPECT_TRUE(m->IsKeywordEnabled(names::kCurveKeyword));

  // No slots: hidden at once.
  renderer->SetSharedMaterials({});
  surface->Renderers[0].Prepare(*reflection);
  surface->Renderers[0].ApplySettings(*surface, *settings);
  EXPECT_TRUE(surface->Renderers[0].Hidden);
}

}  // namespace
}  // namespace gamecore
