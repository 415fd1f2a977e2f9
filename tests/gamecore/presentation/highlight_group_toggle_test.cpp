// Showing and hiding a highlight group with its board object's variants.
#include "gamecore/presentation/highlight_group_toggle.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Builds one root object with a toggle and two highlight children, and checks which objects Hide
// and Show leave active. A test that needs variants calls AddOwner, which puts a BoardObject on
// the same root and links it to the toggle. Results are read from each object's own active flag.
class HighlightGroupToggleTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root = engine::GameObject::Create("Object");
    toggle = root->AddComponent<HighlightGroupToggle>();
    for (int i = 0; i < 2; ++i) {
      toggle->HighlightObjects.emplace_back(engine::GameObject::Create("Highlight", root));
    }
  }
  BoardObject* AddOwner(int variantCount, int chosen) {
    auto* owner = root->AddComponent<BoardObject>();
    for (int i = 0; i < variantCount; ++i) owner->variants.emplace_back(engine::GameObject::Create("Variant", root));
    owner->variant = chosen;
    toggle->VariantOwner = engine::Ref<BoardObject>(owner);
    return owner;
  }
  bool Active(const engine::Ref<engine::GameObject>& object) const { return object->ActiveSelf(); }

  engine::GameObject* root = nullptr;
  HighlightGroupToggle* toggle = nullptr;
};

TEST_F(HighlightGroupToggleTest, HideThenShowLeavesOnlyTheChosenVariantActive) {
  BoardObject* owner = AddOwner(4, 2);
  toggle->Hide();
  // Each call is made twice to show that repeating it changes nothing further.
  toggle->Hide();
  for (const auto& h : toggle->HighlightObjects) EXPECT_FALSE(Active(h));
  for (const auto& v : owner->variants) EXPECT_FALSE(Active(v));
  toggle->Show();
  toggle->Show();
  for (const auto& h : toggle->HighlightObjects) EXPECT_TRUE(Active(h));
  // Of the four variants only index 2, the owner's choice, comes back. The others stay hidden even
  // though Hide had switched off all four alike.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(owner->variants[static_cast<std::size_t>(i)]), i == 2) << i;
}

TEST_F(HighlightGroupToggleTest, ShowActivatesNoVariantWithoutAValidChoice) {
  // Four variants allow the choices 0 to 3, so -1 is below the range, 4 is just past its end and 9
  // is well beyond.
  for (int chosen : {-1, 4, 9}) {
    BoardObject* owner = AddOwner(4, chosen);
    toggle->Hide();
    toggle->Show();
    for (const auto& v : owner->variants) EXPECT_FALSE(Active(v)) << chosen;
    // The root is shared by all three passes, so the old owner must go before AddOwner adds the
    // next one.
    runtime().DestroyImmediate(owner);
  }
}

TEST_F(HighlightGroupToggleTest, WorksWithoutAnOwnerOrObjects) {
  toggle->Hide();
  toggle->Show();
  for (const auto& h : toggle->HighlightObjects) EXPECT_TRUE(Active(h));
  toggle->HighlightObjects.clear();
  toggle->Show();
  toggle->Hide();
}

TEST_F(HighlightGroupToggleTest, AMissingEntryStopsWithTheEarlierEntriesChanged) {
  auto* gone = engine::GameObject::Create("Gone", root);
  // The list becomes highlight, destroyed object, highlight. Hide works in order and throws at
  // index 1, so index 0 is already inactive while index 2 is still active; nothing is rolled back.
  toggle->HighlightObjects.insert(toggle->HighlightObjects.begin() + 1, engine::Ref<engine::GameObject>(gone));
  runtime().DestroyImmediate(gone);
  EXPECT_ANY_THROW(toggle->Hide());
  EXPECT_FALSE(Active(toggle->HighlightObjects[0]));
  EXPECT_TRUE(Active(toggle->HighlightObjects[2]));
}

}  // namespace
}  // namespace gamecore
