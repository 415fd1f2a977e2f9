// The highlight looks on the main material and the cloned materials, at once and delayed.
#include "gamecore/presentation/material_highlighter.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_texture.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Sets up a MaterialHighlighter with a main material, taken from a MaterialInstancing, and an
// extra renderer whose slots it clones. An override is a look and a texture variant: the look
// picks the colour and float for every material, while the variant changes the texture of the main
// material alone. SetOverride applies at once and StartFade applies after a wait. Each test calls
// Make once and reads the results from the material properties.
class MaterialHighlighterTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Each texture is a separate object, so comparing pointers tells which one a material holds;
    // own is the one the materials start with.
    for (auto* t : {&a0, &a1, &b0, &b2, &own}) *t = engine::RenderTexture::Create(4, 4, 0, 0);
  }
  MaterialHighlighter* Make(int extraSlots) {
    // The scope closes as Make returns, so the highlighter wakes with all its fields set and the
    // caller receives it already awake.
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("sequence view");
    auto* renderer = object->AddComponent<engine::Renderer>();
    engine::Material* base = engine::Material::Create("view", "Lit");
    base->SetTexture(MaterialHighlighter::TexturePropertyId(), own);
    renderer->SetMaterial(base);
    auto* instancing = object->AddComponent<MaterialInstancing>();
    instancing->TargetRenderer = renderer;
    auto* extra = engine::GameObject::Create("extra")->AddComponent<engine::Renderer>();
    std::vector<engine::Ref<engine::Material>> slots;
    for (int i = 0; i < extraSlots; ++i) {
      engine::Material* m = engine::Material::Create("slot" + std::to_string(i), "Lit");
      m->SetTexture(MaterialHighlighter::TexturePropertyId(), own);
      slots.emplace_back(m);
    }
    extra->SetSharedMaterials(slots);
    extraRenderer = extra;
    auto* highlighter = object->AddComponent<MaterialHighlighter>();
    highlighter->InstanceSource = instancing;
    highlighter->ColorA = engine::Color(1, 0, 0, 1);
    highlighter->FloatA = 0.25f;
    highlighter->ColorB = engine::Color(0, 0, 1, 1);
    highlighter->FloatB = 0.75f;
    highlighter->TextureA0 = a0;
    highlighter->TextureA1 = a1;
    highlighter->TextureB0 = b0;
    highlighter->TextureB2 = b2;
    highlighter->ExtraRenderers = {extra};
    return highlighter;
  }
  engine::RenderTexture *a0 = nullptr, *a1 = nullptr, *b0 = nullptr, *b2 = nullptr, *own = nullptr;
  engine::Renderer* extraRenderer = nullptr;
};

TEST_F(MaterialHighlighterTest, OverridesByLookAndTextureVariant) {
  struct Case {
    int look, variant;
    float value;
    engine::Object* mainTexture;
  };
  MaterialHighlighter* h = Make(2);
  engine::Material* main = h->MainMaterial();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetTexture(MaterialHighlighter::TexturePropertyId()), own);
  // The order of the cases matters, because an override without a texture of its own leaves the
  // last one in place. Look 2 with variant 1 changes the float to 0.75 but keeps a1 from the case
  // before. Look 0 in the last case changes nothing, so 0.25 and a0 remain from look 1 with
  // variant 0.
  for (const Case& c : {Case{1, 1, 0.25f, a1}, Case{2, 1, 0.75f, a1}, Case{2, 2, 0.75f, b2}, Case{1, 0, 0.25f, a0},
                        Case{0, 1, 0.25f, a0}}) {
    // Look and variant are joined into one number for the failure message: look 2 with variant 1
    // reads 21.
    SCOPED_TRACE(c.look * 10 + c.variant);
    h->SetOverride({c.look, c.variant});
    EXPECT_EQ(main->GetFloat(MaterialHighlighter::FloatPropertyId()), c.value);
    EXPECT_EQ(main->GetTexture(MaterialHighlighter::TexturePropertyId()), c.mainTexture);
    for (const auto& clone : h->ClonedMaterials()) {
      EXPECT_EQ(clone->GetFloat(MaterialHighlighter::FloatPropertyId()), c.value);
      EXPECT_EQ(clone->GetTexture(MaterialHighlighter::TexturePropertyId()), own);
    }
  }
  // The red of look A is still there, since the closing look 0 case does not clear the colour.
  EXPECT_EQ(main->GetColor(MaterialHighlighter::ColorPropertyId()).r, 1.0f);
}

TEST_F(MaterialHighlighterTest, ThreeSlotsGetThreeClonesDestroyedWithIt) {
  MaterialHighlighter* h = Make(3);
  ASSERT_EQ(h->ClonedMaterials().size(), 3u);
  const auto slots = extraRenderer->SharedMaterials();
  // The clones sit in the renderer in the same order as in the highlighter's own list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)].Get(), h->ClonedMaterials()[static_cast<std::size_t>(i)].Get());
  // Copied by value, because the highlighter's list is gone once its object is destroyed. Destroy
  // is finished by the frame stepped after it.
  const auto clones = h->ClonedMaterials();
  runtime().Destroy(&h->GetGameObject());
  StepFrames(1);
  for (const auto& clone : clones) EXPECT_FALSE(clone.IsAlive());
}

TEST_F(MaterialHighlighterTest, FadesApplyOneSecondAfterTheLastInOrder) {
  MaterialHighlighter* h = Make(1);
  StepFrames(1, 0.1);
  h->StartFade({1, 0});
  StepFrames(5, 0.1);
  h->StartFade({2, 0});
  StepFrames(5, 0.1);
  h->StartFade({1, 1});
  // Each StartFade begins the wait anew. Here 0.9 seconds have passed since the third call but 1.9
  // since the first, and still nothing is applied; two more frames bring the third to 1.1 seconds
  // and release all of them.
  StepFrames(9, 0.1);
  EXPECT_FALSE(h->MainMaterial()->HasFloat(MaterialHighlighter::FloatPropertyId()));
  StepFrames(2, 0.1);
  // All three applied in order: the last decides, variant 1 of look A on the main material.
  EXPECT_EQ(h->MainMaterial()->GetFloat(MaterialHighlighter::FloatPropertyId()), 0.25f);
  EXPECT_EQ(h->MainMaterial()->GetTexture(MaterialHighlighter::TexturePropertyId()), a1);
}

}  // namespace
}  // namespace gamecore
