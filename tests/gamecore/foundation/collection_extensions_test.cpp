// CollectionExtensions: reproducible shuffles and picks, searches and the engine-object helpers.
#include "gamecore/foundation/collection_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using CollectionExtensionsTest = gamecore::testing::GameTest;

TEST_F(CollectionExtensionsTest, ShuffleFollowsTheDrawOrderAndRepeatsForASeed) {
  std::vector<int> list(6);
  std::iota(list.begin(), list.end(), 0);
  std::vector<int> expected = list;
  XorShiftRandom::Seed(7);
  // Builds the expected order by hand: n runs from 6 down to 2, and a position drawn below n is
  // swapped with the last open one, n - 1. Both the direction and the draw count matter, since a
  // seed must give the same order again.
  for (std::int32_t n = 6; n > 1; --n) {
    const std::int32_t j = XorShiftRandom::Range(n);
    std::swap(expected[static_cast<std::size_t>(j)], expected[static_cast<std::size_t>(n - 1)]);
  }
  XorShiftRandom::Seed(7);
  CollectionExtensions::Shuffle(list);
  EXPECT_EQ(list, expected);
  // Six steps from 7 in total: one belongs to seeding and five to the draws.
  EXPECT_EQ(XorShiftRandom::State(), [] {
    std::uint32_t s = XorShiftRandom::Step(7);
    for (int i = 0; i < 5; ++i) s = XorShiftRandom::Step(s);  // count - 1 draws
    return s;
  }());

  std::array<int, 6> a{0, 1, 2, 3, 4, 5};
  // The same seed must give the same order for a fixed array as for a vector when the flag selects
  // the seeded generator.
  XorShiftRandom::Seed(7);
  CollectionExtensions::ShuffleUsing(a, true);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), expected.begin()));

  std::vector<int> one{42};
  const std::uint32_t before = XorShiftRandom::State();
  CollectionExtensions::Shuffle(one);
  EXPECT_EQ(XorShiftRandom::State(), before);  // 0 or 1 elements draw nothing

  std::vector<int> system(50);
  std::iota(system.begin(), system.end(), 0);
  CollectionExtensions::ShuffleUsing(system, false);
  // With the flag off the shuffle draws from elsewhere and must not advance the seeded state, or
  // reproducible results would shift.
  EXPECT_EQ(XorShiftRandom::State(), before);
  std::sort(system.begin(), system.end());
  EXPECT_EQ(system.back(), 49);
}

TEST_F(CollectionExtensionsTest, RandomPicks) {
  std::vector<int> list{10, 20, 30};
  XorShiftRandom::Seed(3);
  const std::uint32_t s = XorShiftRandom::State();
  const int picked = CollectionExtensions::RandomElement(list);
  // The pick uses the state from before the draw, scaled to the list: a state of 2^31 would give
  // (3 * 2^31) >> 32 = 1. The 64-bit product keeps the high bits that the shift needs.
  EXPECT_EQ(picked, list[static_cast<std::size_t>((std::uint64_t{3} * s) >> 32)]);
  const int other = CollectionExtensions::RandomElementUsing(list, false);
  EXPECT_TRUE(other == 10 || other == 20 || other == 30);

  std::vector<int> empty;
  EXPECT_THROW(CollectionExtensions::RandomElement(empty), std::out_of_range);
  EXPECT_THROW(CollectionExtensions::RandomElementUsing(empty, false), std::out_of_range);
}

TEST_F(CollectionExtensionsTest, SearchesAndListHelpers) {
  const std::vector<int> values{3, 1, 3, 2, 1};
  EXPECT_EQ(CollectionExtensions::IndexOf(values, 3), 0);
  EXPECT_EQ(CollectionExtensions::IndexOf(values, 2), 3);
  EXPECT_EQ(CollectionExtensions::IndexOf(values, 9), -1);
  EXPECT_TRUE(CollectionExtensions::Contains(values, 1));
  EXPECT_FALSE(CollectionExtensions::Contains(values, 7));

  std::vector<int> deduplicated = values;
  CollectionExtensions::RemoveDuplicates(deduplicated);
  // The first occurrence of a value stays in its place and later ones go, so the order is kept
  // rather than sorted.
  EXPECT_EQ(deduplicated, (std::vector<int>{3, 1, 2}));

  const std::vector<int> five{0, 1, 2, 3, 4};
  EXPECT_EQ(CollectionExtensions::WrapIndex(five, 4, 1), 0);
  EXPECT_EQ(CollectionExtensions::WrapIndex(five, 0, -1), 4);
  // 2 - 12 = -10 wraps to 0. The % operator in C++ keeps the sign of a negative left side, so
  // negative sums need extra care.
  EXPECT_EQ(CollectionExtensions::WrapIndex(five, 2, -12), 0);
  // An empty list has no valid index and would mean a division by zero, hence -1.
  EXPECT_EQ(CollectionExtensions::WrapIndex(std::vector<int>{}, 2, 1), -1);

  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(CollectionExtensions::OrEmpty(none).empty());
  // Compares addresses: a list that exists is returned itself, not as a copy.
  EXPECT_EQ(&CollectionExtensions::OrEmpty(&values), &values);

  std::vector<std::vector<int>> nested{{1, 2}, {3}};
  auto copy = CollectionExtensions::DeepCopy(nested);
  // Changes an inner list, which a copy sharing its inner lists would pass on to the original.
  copy[0][0] = 99;
  EXPECT_EQ(nested[0][0], 1);
}

// Counts its enable and disable callbacks, so a test can see that an object was really switched
// off and on even when it ends up active as before.
class Counter : public engine::Component {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST_F(CollectionExtensionsTest, EngineObjectHelpers) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  Counter* counter = a->AddComponent<Counter>();
  std::vector<engine::Ref<engine::GameObject>> objects{a, b};

  CollectionExtensions::SetAllActive(objects, false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  CollectionExtensions::SetAllActive(objects, true);
  EXPECT_EQ(CollectionExtensions::ReactivateAll(objects), 2);
  // Enabled once when added, once by SetAllActive(true) and once by ReactivateAll, which also adds
  // the second disable. The returned 2 is the number of objects.
  EXPECT_EQ(counter->enables, 3);
  EXPECT_EQ(counter->disables, 2);

  // Only the component goes when the list holds components.
  std::vector<engine::Ref<Counter>> components{counter};
  CollectionExtensions::DestroyAllAndClear(components);
  EXPECT_TRUE(components.empty());
  // Removal is checked after a frame, not straight after the call.
  StepFrames(1);
  EXPECT_EQ(a->GetComponent<Counter>(), nullptr);

  CollectionExtensions::DestroyAllAndClear(objects);
  StepFrames(1);
  // The count reaches 0 only if both objects are gone; a was still there after losing its
  // component.
  EXPECT_EQ(runtime().GameObjectCount(), 0u);

  // An absent element fails after the earlier ones were handled.
  auto* c = engine::GameObject::Create("c");
  std::vector<engine::Ref<engine::GameObject>> withGap{c, nullptr};
  EXPECT_THROW(CollectionExtensions::SetAllActive(withGap, false), engine::MissingReferenceError);
  // The exception undoes nothing: c stays inactive although the call failed at the gap behind it.
  EXPECT_FALSE(c->ActiveSelf());
}

}  // namespace
}  // namespace gamecore
