// Animator: parameter ids from names and bool parameters as data.
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using AnimatorTest = testing::RuntimeTest;

TEST_F(AnimatorTest, NamesHashToStableDistinctIds) {
  EXPECT_EQ(Animator::StringToHash("Active"), Animator::StringToHash("Active"));
  EXPECT_NE(Animator::StringToHash("Active"), Animator::StringToHash("active"));
  // 32-bit FNV-1a of the empty text is its offset basis.
  EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("")), 2166136261u);
}

TEST_F(AnimatorTest, BoolParametersReadFalseUntilSet) {
  Animator* animator = GameObject::Create("Model")->AddComponent<Animator>();
  const std::int32_t id = Animator::StringToHash("Active");
  EXPECT_FALSE(animator->HasBool(id));
  EXPECT_FALSE(animator->GetBool(id));
  animator->SetBool(id, true);
  EXPECT_TRUE(animator->HasBool(id));
  EXPECT_TRUE(animator->GetBool(id));
  animator->SetBool(id, false);
  EXPECT_TRUE(animator->HasBool(id));
  EXPECT_FALSE(animator->GetBool(id));
}

}  // namespace
}  // namespace engine
