// TreeCopy: allowed components with their caller-made copies, skipped subtrees, the copied
// names, layers, flags and poses, and a copy that wakes only when activated.
#include "engine/core/tree_copy.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using TreeCopyTest = testing::RuntimeTest;

// Its value reaches a copy only through the function given to Allow, so a 7 in the copy proves
// that the function ran.
class Marked : public Component {
 public:
  int value = 0;
};

TEST_F(TreeCopyTest, KeepsOnlyAllowedComponentsAndLeavesOutSkippedSubtrees) {
  GameObject* source = GameObject::Create("Tile");
  source->SetLayer(3);
  source->SetTag("Board");
  source->AddComponent<Marked>()->value = 7;
  source->AddComponent<testing::ProbeComponent>();  // not allowed: left out
  GameObject* model = GameObject::Create("Model", source);
  model->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  model->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  // The object holds a MeshRenderer while the copier below allows only Renderer, which tests
  // matching by base class.
  model->AddComponent<MeshRenderer>()->materials = {"stone", "moss"};
  GameObject* hidden = GameObject::Create("Hidden", model);
  // An inactive child without components shows that the object itself and its own active flag are
  // carried over.
  hidden->SetActive(false);
  GameObject* goal = GameObject::Create("Goal", source);
  // The part below the goal is never named to the copier, so it must drop out together with its
  // parent.
  GameObject::Create("GoalPart", goal);

  TreeCopy copier;
  // Allow ties a component type to the function that fills the new component from the old one. The
  // calls chain, and Skip names one object of the source tree, not a type.
  copier.Allow<Marked>([](const Marked& from, Marked& to) { to.value = from.value; })
      .Allow<Renderer>([](const Renderer& from, Renderer& to) { to.materials = from.materials; })
      .Skip(goal);
  GameObject* parent = GameObject::Create("Slot");
  GameObject* copy = copier.Copy(*source, parent);

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  // The root of the copy is inactive although the source is active, so the caller decides when it
  // wakes.
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->Name(), "Tile");
  EXPECT_EQ(copy->Layer(), 3);
  EXPECT_EQ(copy->Tag(), "Board");
  ASSERT_NE(copy->GetComponent<Marked>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Marked>()->value, 7);
  EXPECT_EQ(copy->GetComponent<testing::ProbeComponent>(), nullptr);
  ASSERT_EQ(copy->ChildCount(), 1u);  // the goal subtree is left out
  const GameObject* modelCopy = copy->Child(0);
  EXPECT_EQ(modelCopy->Name(), "Model");
  EXPECT_EQ(modelCopy->GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(modelCopy->GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
  // The renderer matched through its base class and was copied as a Renderer.
  const auto* renderer = modelCopy->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->materials, (std::vector<std::string>{"stone", "moss"}));
  // Hidden was copied under the model and kept its own inactive flag.
  ASSERT_EQ(modelCopy->ChildCount(), 1u);
  EXPECT_FALSE(modelCopy->Child(0)->ActiveSelf());
  // The source is untouched.
  EXPECT_EQ(source->ChildCount(), 2u);
  EXPECT_NE(source->GetComponent<testing::ProbeComponent>(), nullptr);
}

TEST_F(TreeCopyTest, TheCopyWakesOnlyWhenActivated) {
  GameObject* source = GameObject::Create("Source");
  GameObject::Create("Child", source)->AddComponent<testing::ProbeComponent>()->label = "child";
  // The copy's component and the test share this journal. The source's component gets none, so its
  // events can't be mistaken for the copy's.
  auto journal = std::make_shared<std::vector<std::string>>();
  TreeCopy copier;
  // The copy function hands over the journal while the copy is still dormant. That has to happen
  // before Awake, or the first events would have nowhere to go.
  copier.Allow<testing::ProbeComponent>([journal](const testing::ProbeComponent& from, testing::ProbeComponent& to) {
    to.label = from.label + "-copy";
    to.journal = journal;
  });
  GameObject* copy = copier.Copy(*source, nullptr);
  EXPECT_TRUE(journal->empty());  // built dormant
  // Activating the root wakes the component on its child, Awake before OnEnable and each once. The
  // "-copy" label shows that the copy function had already run by then.
  copy->SetActive(true);
  EXPECT_EQ(*journal, (std::vector<std::string>{"child-copy:Awake", "child-copy:OnEnable"}));
}

}  // namespace
}  // namespace engine
