// Tests of the layout group: a pass when it is enabled, one more for each off-on.
#include "engine/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using VerticalLayoutGroupTest = engine::testing::RuntimeTest;

TEST_F(VerticalLayoutGroupTest, EachEnableRecordsOnePassOverTheChildren) {
  GameObject* list = GameObject::Create("List");
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  ASSERT_EQ(VerticalLayoutGroup::Log().size(), 1u);
  EXPECT_EQ(VerticalLayoutGroup::Log().back().children, 0u);
  GameObject::Create("Row", list);
  GameObject::Create("Row", list);
  group->SetEnabled(false);
  EXPECT_EQ(VerticalLayoutGroup::Log().size(), 1u);
  group->SetEnabled(true);
  ASSERT_EQ(VerticalLayoutGroup::Log().size(), 2u);
  EXPECT_EQ(VerticalLayoutGroup::Log().back().children, 2u);
}

}  // namespace
}  // namespace engine::ui
