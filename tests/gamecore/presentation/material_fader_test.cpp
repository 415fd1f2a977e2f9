// MaterialFader: copies by material name or adopted from a highlight swapper, the fade in on
// engine time, and the release.
#include "gamecore/presentation/material_fader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Renderer;

// Builds small trees of renderers, lets a MaterialFader wake over them and checks which materials
// it drives and how their dissolve value moves. On waking, the fader replaces each source material
// by one copy per name, or takes over the copy a highlight swapper above it has already made. Play
// then runs the dissolve value on those materials from 1 down to 0. The shared source materials
// must stay as they were.
class MaterialFaderTest : public testing::GameTest {
 protected:
  static float Dissolve(const Ref<Material>& m) { return m->GetFloat(MaterialFader::DissolvePropertyId()); }
  Renderer* MakeRenderer(GameObject* parent, std::vector<Ref<Material>> slots) {
    auto* object = GameObject::Create("part", parent);
    auto* renderer = object->AddComponent<Renderer>();
    renderer->SetSharedMaterials(std::move(slots));
    return renderer;
  }
  // A fader over two renderers that share one material by name; fields are set before it wakes.
  MaterialFader* MakeFader(float duration, Material* shared, Material* other) {
    root = GameObject::Create("faded");
    // Components on an inactive object do not wake, so the fader first runs at SetActive(true),
    // with both renderers and the duration in place.
    root->SetActive(false);
    first = MakeRenderer(root, {Ref<Material>(shared), Ref<Material>(other)});
    second = MakeRenderer(root, {Ref<Material>(shared)});
    auto* fader = root->AddComponent<MaterialFader>();
    fader->duration = duration;
    root->SetActive(true);
    return fader;
  }
  GameObject* root = nullptr;
  Renderer* first = nullptr;
  Renderer* second = nullptr;
};

TEST_F(MaterialFaderTest, OneCopyPerMaterialNameAndTheSourcesUntouched) {
  Material* stone = Material::Create("stone", "Lit");
  Material* moss = Material::Create("moss", "Lit");
  MaterialFader* fader = MakeFader(1.0f, stone, moss);
  // Three slots hold only two names, "stone" twice and "moss" once, so two copies are enough.
  ASSERT_EQ(fader->Materials().size(), 2u);
  EXPECT_EQ(first->SharedMaterials()[0], second->SharedMaterials()[0]) << "one copy per name";
  EXPECT_NE(first->SharedMaterials()[0].Get(), stone);
  EXPECT_NE(first->SharedMaterials()[1].Get(), moss);
  // The dissolve value is written to the copies only; finding it on the source would mean every
  // other user of that material fades too.
  EXPECT_FALSE(stone->HasFloat(MaterialFader::DissolvePropertyId()));

  // Copied out of the fader's list, because the list itself goes away with the root.
  const Ref<Material> copy = fader->Materials()[0];
  engine::Runtime::Current().DestroyImmediate(root);
  EXPECT_FALSE(copy.IsAlive()) << "the copies go with the fader";
  EXPECT_TRUE(Ref<Material>(stone).IsAlive());
}

TEST_F(MaterialFaderTest, AnEmptySlotIsAnError) {
  auto* object = GameObject::Create("broken");
  object->SetActive(false);
  MakeRenderer(object, {Ref<Material>()});
  object->AddComponent<MaterialFader>();
  // Announced before activation, since the wake runs inside SetActive. The error arrives as a
  // logged exception and is not thrown to the caller.
  ExpectLog(engine::LogType::Exception, "slot");
  object->SetActive(true);
}

TEST_F(MaterialFaderTest, UnderAHighlightSwapperItDrivesTheSwappersCopies) {
  Material* stone = Material::Create("stone", "Lit");
  auto* parent = GameObject::Create("tile");
  parent->SetActive(false);
  auto* swapped = MakeRenderer(parent, {Ref<Material>(stone)});
  auto* swapper = parent->AddComponent<RendererMaterialSwapper>();
  swapper->DirectRenderers = {Ref<Renderer>(swapped)};
  // The parent wakes first, so the swapper already has its copy when the fader looks for one.
  parent->SetActive(true);
  ASSERT_EQ(swapper->Entries().size(), 1u);

  auto* child = GameObject::Create("decoration", parent);
  child->SetActive(false);
  auto* own = MakeRenderer(child, {Ref<Material>(stone)});
  // Moves the swapped renderer below the child, so the fader covers two renderers. Both began with
  // "stone", yet two materials result: the swapper's copy and a new one for the child's own
  // renderer.
  swapped->GetGameObject().GetTransform().SetParent(&child->GetTransform());
  auto* fader = child->AddComponent<MaterialFader>();
  child->SetActive(true);
  ASSERT_EQ(fader->Materials().size(), 2u);
  const auto& driven = fader->Materials();
  EXPECT_EQ(std::count(driven.begin(), driven.end(), swapper->Entries()[0].Material), 1) << "adopted, not copied again";
  EXPECT_EQ(swapped->SharedMaterials()[0], swapper->Entries()[0].Material);
  EXPECT_NE(own->SharedMaterials()[0].Get(), stone);
  // Both destroy the adopted copy; the second destroy does nothing.
  engine::Runtime::Current().DestroyImmediate(parent);
}

TEST_F(MaterialFaderTest, PlayFadesInOnEngineTimeAndAZeroDurationEndsInTheCall) {
  MaterialFader* instant = MakeFader(0.0f, Material::Create("a", "Lit"), Material::Create("b", "Lit"));
  // With a duration of zero the value is already 0 when Play returns; no frame is stepped.
  instant->Play();
  EXPECT_FLOAT_EQ(Dissolve(instant->Materials()[0]), 0.0f);

  MaterialFader* fader = MakeFader(1.0f, Material::Create("c", "Lit"), Material::Create("d", "Lit"));
  fader->Play();
  EXPECT_FLOAT_EQ(Dissolve(fader->Materials()[1]), 1.0f);
  // The game clock's pause does not hold it; the engine's time scale does.
  GameClock::Pause();
  // A quarter second of a one-second fade takes the value from 1 to 0.75, although the game clock
  // is paused.
  StepFrames(1, 0.25);
  EXPECT_NEAR(Dissolve(fader->Materials()[1]), 0.75f, 1e-5f);
  engine::Time::SetTimeScale(0.0f);
  // At time scale zero ten more frames add no engine time, so the value stays at 0.75.
  StepFrames(10, 0.25);
  EXPECT_NEAR(Dissolve(fader->Materials()[1]), 0.75f, 1e-5f);
  engine::Time::SetTimeScale(1.0f);
  // Four frames bring the total to 1.25 seconds, past the end, so the value has to stop at exactly
  // 0 and not go below it.
  StepFrames(4, 0.25);
  EXPECT_FLOAT_EQ(Dissolve(fader->Materials()[1]), 0.0f);
}

}  // namespace
}  // namespace gamecore
