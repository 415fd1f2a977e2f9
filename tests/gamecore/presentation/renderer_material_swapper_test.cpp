// Collection, capture, highlight with emphasis, and release of the private material copies.
#include "gamecore/presentation/renderer_material_swapper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Renderer;

// Checks a component that gathers renderers from three source lists, puts private material copies
// in their slots and writes highlight and emphasis into those. SetSources, Rebuild or the wake
// collects and captures; SetEmphasis and SetHighlightAmount then act together on the captured
// entries; ReleaseMaterials or destruction ends the copies. Results are read back through the
// renderers' slots and compared with the source materials, which must keep their own values.
class RendererMaterialSwapperTest : public testing::GameTest {
 protected:
  static int Id(const char* name) { return Material::PropertyToId(name); }
  // Intensity 2 and a red tint at alpha 0.5 are the base values that the highlight table expects
  // whenever emphasis has no effect. The half alpha makes the change to 1 in a rehued tint
  // visible.
  Material* MakeMaterial(const std::string& name) {
    Material* m = Material::Create(name, "Lit");
    m->SetFloat(Id(RendererMaterialSwapper::kIntensityProperty), 2.0f);
    m->SetColor(Id(RendererMaterialSwapper::kTintProperty), Color(1, 0, 0, 0.5f));
    return m;
  }
  Renderer* MakeRenderer(const std::string& name, std::vector<Ref<Material>> slots, GameObject* parent = nullptr) {
    auto* object = GameObject::Create(name);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform());
    auto* renderer = object->AddComponent<Renderer>();
    renderer->SetSharedMaterials(std::move(slots));
    return renderer;
  }
  // A swapper on its own object with only direct renderers (the wake captures nothing).
  RendererMaterialSwapper* MakeSwapper() {
    return GameObject::Create("swapper")->AddComponent<RendererMaterialSwapper>();
  }
};

TEST_F(RendererMaterialSwapperTest, CopiesEverySlotAndDrivesHighlightAndEmphasis) {
  Material* m = MakeMaterial("m");
  // The same material fills both slots, so two entries with different copies show that copying
  // goes by slot and not by distinct material.
  Renderer* renderer = MakeRenderer("r", {m, m});
  RendererMaterialSwapper* swapper = MakeSwapper();
  swapper->SetSources({}, {}, {renderer});

  ASSERT_EQ(swapper->Entries().size(), 2u);
  ASSERT_EQ(swapper->OwnedMaterials().size(), 2u);
  // Read after SetSources, because the capture has by then replaced what the slots held.
  const auto slots = renderer->SharedMaterials();
  EXPECT_NE(slots[0].Get(), m);
  EXPECT_NE(slots[1].Get(), m);
  EXPECT_NE(slots[0].Get(), slots[1].Get());
  EXPECT_EQ(swapper->Entries()[0].Material.Get(), slots[0].Get());
  EXPECT_EQ(swapper->Entries()[0].BaseIntensity, 2.0f);
  // Capture applies no amount: the copies hold their source's values only.
  EXPECT_FALSE(slots[0]->HasFloat(Id(RendererMaterialSwapper::kHighlightProperty)));

  // Without emphasis the highlight equals the amount and nothing else changes. With emphasis the
  // highlight is 1 at any amount in the table, while intensity and tint change only once the
  // amount reaches 0.99.
  struct Case {
    float amount;
    bool emphasised;
    float highlight, intensity;
    bool rehued;
  };
  // 0.989 and 0.99 sit on either side of the threshold. The last two rows both expect 6, three
  // times the base of 2: the second emphasised write starts again from the base intensity, as
  // multiplying the current value would give 18.
  const Case cases[] = {
      {0.0f, false, 0.0f, 2.0f, false},   {0.989f, false, 0.989f, 2.0f, false}, {0.99f, false, 0.99f, 2.0f, false},
      {1.0f, false, 1.0f, 2.0f, false},   {0.0f, true, 1.0f, 2.0f, false},      {0.989f, true, 1.0f, 2.0f, false},
      {0.99f, true, 1.0f, 6.0f, true},    {1.0f, true, 1.0f, 6.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "amount " << c.amount << " emphasised " << c.emphasised);
    // SetEmphasis re-applies the amount left by the previous row, and SetHighlightAmount then
    // brings in this row's. The checks come after both, so they see the finished pair.
    swapper->SetEmphasis(c.emphasised, {renderer});
    swapper->SetHighlightAmount(c.amount);
    for (const auto& slot : renderer->SharedMaterials()) {
      EXPECT_EQ(slot->GetFloat(Id(RendererMaterialSwapper::kHighlightProperty)), c.highlight);
      EXPECT_EQ(slot->GetFloat(Id(RendererMaterialSwapper::kIntensityProperty)), c.intensity);
      const Color tint = slot->GetColor(Id(RendererMaterialSwapper::kTintProperty));
      if (c.rehued) {
        EXPECT_NEAR(tint.r, 1.0f, 1e-4f);
        // Rehueing lifts green from 0 to about 0.383 while red and blue stay put. The tolerance is
        // wider here because the expected value has only three decimals.
        EXPECT_NEAR(tint.g, 0.383f, 1e-3f);
        EXPECT_NEAR(tint.b, 0.0f, 1e-4f);
        EXPECT_EQ(tint.a, 1.0f);
      } else {
        // Green and alpha are the channels that rehueing moves, so they are enough to show that
        // the base tint is in place or has been restored.
        EXPECT_EQ(tint.g, 0.0f);
        EXPECT_EQ(tint.a, 0.5f);
      }
    }
  }
  // The source material is never written.
  EXPECT_FALSE(m->HasFloat(Id(RendererMaterialSwapper::kHighlightProperty)));
  EXPECT_EQ(m->GetFloat(Id(RendererMaterialSwapper::kIntensityProperty)), 2.0f);
}

TEST_F(RendererMaterialSwapperTest, CollectsBySourceKindWithTagAndDuplicates) {
  // The tree: root holds child and tagged, and child holds grandchild and hidden. Each object has
  // one renderer with one material.
  auto* root = GameObject::Create("root");
  root->AddComponent<Renderer>()->SetSharedMaterials({MakeMaterial("own")});
  Renderer* child = MakeRenderer("child", {MakeMaterial("c")}, root);
  Renderer* grandchild = MakeRenderer("grandchild", {MakeMaterial("g")}, &child->GetGameObject());
  Renderer* tagged = MakeRenderer("tagged", {MakeMaterial("t")}, root);
  tagged->GetGameObject().SetTag(RendererMaterialSwapper::kExclusionTag);
  Renderer* hidden = MakeRenderer("hidden", {MakeMaterial("h")}, &child->GetGameObject());
  hidden->GetGameObject().SetActive(false);

  RendererMaterialSwapper* swapper = MakeSwapper();
  // Child sources: only direct children's own renderers, tag honoured.
  swapper->SetSources({root}, {}, {});
  // Root has two direct children with renderers, and the tag removes one of them. Root's own
  // renderer and the grandchild are out of reach for this kind of source.
  ASSERT_EQ(swapper->RendererSet().size(), 1u);
  EXPECT_EQ(swapper->RendererSet()[0].Get(), child);

  // Hierarchy: the source itself, inactive objects, grandchildren; child listed again once;
  // the tagged renderer only comes in through the direct list.
  swapper->SetSources({root}, {root}, {tagged, child});
  std::vector<Renderer*> got;
  for (const auto& r : swapper->RendererSet()) got.push_back(r.Get());
  Renderer* own = root->GetComponent<Renderer>();
  // The order follows the lists: child from the child sources, then own, grandchild and hidden
  // from the hierarchy, then tagged from the direct list. All three lists lead to child, which
  // keeps its first place.
  EXPECT_EQ(got, (std::vector<Renderer*>{child, own, grandchild, hidden, tagged}));
  EXPECT_EQ(swapper->Entries().size(), 5u);

  // A missing source ends the operation with an error.
  swapper->HierarchySources = {Ref<GameObject>()};
  EXPECT_THROW(swapper->Rebuild(), engine::MissingReferenceError);
}

TEST_F(RendererMaterialSwapperTest, AdoptsInstancesRecapturesAndReleases) {
  Material* plain = MakeMaterial("plain");
  // The marker in the name is what lets the capture adopt this material as it is instead of
  // copying it.
  Material* instance = MakeMaterial(std::string("made") + RendererMaterialSwapper::kInstanceMarker);
  Renderer* renderer = MakeRenderer("r", {plain, Ref<Material>(), instance});
  RendererMaterialSwapper* swapper = MakeSwapper();
  swapper->SetSources({}, {}, {renderer});
  ASSERT_EQ(swapper->Entries().size(), 2u);  // the empty slot is skipped
  // Entry and slot indices part after an empty slot: entry 1 belongs to slot 2.
  EXPECT_EQ(swapper->Entries()[1].Material.Get(), instance);
  EXPECT_EQ(renderer->SharedMaterials()[2].Get(), instance);

  // Emphasis on an array that matches nothing still re-applies the amount.
  swapper->SetHighlightAmount(1.0f);
  swapper->SetEmphasis(true, {});
  EXPECT_EQ(instance->GetFloat(Id(RendererMaterialSwapper::kHighlightProperty)), 1.0f);
  swapper->SetEmphasis(true, {renderer});
  EXPECT_TRUE(swapper->Entries()[0].Emphasised);
  // A re-capture clears the emphasis and applies nothing.
  swapper->Refresh();
  EXPECT_FALSE(swapper->Entries()[0].Emphasised);

  // A copy of the list, taken first because the release empties the swapper's own.
  const auto owned = swapper->OwnedMaterials();
  swapper->ReleaseMaterials();
  for (const auto& material : owned) EXPECT_FALSE(material.IsAlive());
  EXPECT_TRUE(swapper->OwnedMaterials().empty());
  EXPECT_TRUE(engine::IsAlive(plain));
  // Both calls must stay harmless once the copies are gone, including a second release.
  EXPECT_NO_THROW(swapper->SetHighlightAmount(0.5f));
  EXPECT_NO_THROW(swapper->ReleaseMaterials());
}

TEST_F(RendererMaterialSwapperTest, CapturesAtWakeAndReleasesWhenDestroyed) {
  Renderer* renderer = MakeRenderer("r", {MakeMaterial("m")});
  RendererMaterialSwapper* swapper = nullptr;
  {
    // The scope holds back the wake until it closes, so DirectRenderers is filled in time. Without
    // it the component would wake inside AddComponent and capture nothing.
    engine::Runtime::BuildScope build;
    swapper = GameObject::Create("swapper")->AddComponent<RendererMaterialSwapper>();
    swapper->DirectRenderers = {renderer};
  }
  ASSERT_EQ(swapper->Entries().size(), 1u);
  // The reference outlives the swapper and its entries, so it can still be asked whether the copy
  // is alive.
  Ref<Material> copy = swapper->Entries()[0].Material;
  runtime().DestroyImmediate(&swapper->GetGameObject());
  EXPECT_FALSE(copy.IsAlive());
}

}  // namespace
}  // namespace gamecore
