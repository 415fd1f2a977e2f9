// Renderer groups: what they collect and their registration with the reflections feature.
#include "gamecore/presentation/reflections/reflection_renderer_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using ReflectionRendererGroupTest = testing::GameTest;

// Follows one renderer group through its life: adding it registers it with the feature and fills
// its renderer list, Refresh collects again, and disabling takes it out of the feature's static
// list.
TEST_F(ReflectionRendererGroupTest, RegistersOnceAndCollectsTheActiveRenderersOfItsObject) {
  engine::GameObject* root = engine::GameObject::Create("Group");
  auto* own = root->AddComponent<engine::MeshRenderer>();
  engine::GameObject* child = engine::GameObject::Create("Child", root);
  auto* childRenderer = child->AddComponent<engine::MeshRenderer>();
  // Has a renderer but is inactive, so the list expected below leaves it out.
  engine::GameObject::Create("Hidden", root)->AddComponent<engine::MeshRenderer>()->GetGameObject().SetActive(false);
  auto* group = root->AddComponent<ReflectionRendererGroup>();

  ASSERT_EQ(ReflectionsRendererFeature::Groups().size(), 1u);
  // Order counts in this comparison: the object's own renderer comes before the child's.
  EXPECT_EQ(group->Renderers, (std::vector<engine::Ref<engine::Renderer>>{own, childRenderer}));
  // A repeated registration is ignored, not stored twice.
  ReflectionsRendererFeature::RegisterGroup(group);
  EXPECT_EQ(ReflectionsRendererFeature::Groups().size(), 1u);

  child->SetActive(false);
  group->Refresh();
  EXPECT_EQ(group->Renderers.size(), 1u);

  group->SetEnabled(false);
  EXPECT_TRUE(ReflectionsRendererFeature::Groups().empty());
  // Disabling has already unregistered the group, so there is nothing left to remove and the
  // result is false.
  EXPECT_FALSE(ReflectionsRendererFeature::UnregisterGroup(group));
}

}  // namespace
}  // namespace gamecore
