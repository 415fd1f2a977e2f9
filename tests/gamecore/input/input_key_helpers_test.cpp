// Tests of the key rebinding helpers.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gamecore/input/input_key_helpers.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using K = InputKey;

// Keys are pressed on a simulated keyboard to see which one the rebinding scan reports, and the
// binding helpers are run on plain vectors. The scan follows a fixed order of its own, so with
// several keys pressed in a frame the earliest in that order wins, and a key outside it gives
// None. In a binding None marks an empty slot: removal writes it in place, and the search for the
// first key skips it.
class InputKeyHelpersTest : public InputTest {};

TEST_F(InputKeyHelpersTest, ScanPicksTheEarliestPressedKeyOfTheOrder) {
  struct Case {
    std::vector<K> pressed;
    K expected;
  };
  // A with Escape gives Escape, which heads the order. Enter, or the group with Digit1 and Home,
  // gives None because those keys are not scanned.
  const Case cases[] = {
      {{K::A, K::Escape}, K::Escape},
      {{K::Z, K::Space}, K::Z},
      {{K::Enter}, K::None},
      {{}, K::None},
      {{K::Digit1, K::LeftCtrl, K::Home, K::Backspace}, K::None},
      {{K::PageUp, K::Delete}, K::Delete},
      {{K::Numpad9, K::NumpadMultiply}, K::NumpadMultiply},
      {{K::Comma, K::Period}, K::Period},
      {{K::NumpadPlus, K::NumpadMinus}, K::NumpadMinus},
      {{K::F12, K::Tab, K::RightShift}, K::F12},
      {{K::DownArrow, K::LeftArrow}, K::LeftArrow},
  };
  for (const Case& c : cases) {
    // All keys go down before a single frame, so the sequence of pressing cannot influence the
    // result.
    for (K key : c.pressed) Key(key, true);
    Frame();
    EXPECT_EQ(InputKeyHelpers::ScanPressedKey(), c.expected) << engine::KeyName(c.expected);
    // Released and followed by two frames, so no press carries over into the next case.
    for (K key : c.pressed) Key(key, false);
    Frame();
    Frame();
  }
}

TEST_F(InputKeyHelpersTest, ScanIgnoresConsumptionAndHeldKeys) {
  Key(K::Q, true);
  Frame();
  // Takes the press away from consuming readers; the scan looks at the raw press and still finds
  // the key.
  ASSERT_TRUE(InputState::TryConsumeKeyPress(K::Q, true));
  EXPECT_EQ(InputKeyHelpers::ScanPressedKey(), K::Q);
  Frame();
  EXPECT_EQ(InputKeyHelpers::ScanPressedKey(), K::None);  // held, not pressed
}

TEST(InputKeyHelpers, TheScanOrderHasEveryListedKeyOnce) {
  const auto order = InputKeyHelpers::ScanOrder();
  EXPECT_EQ(order.size(), 71u);
  EXPECT_EQ(order.front(), K::Escape);
  EXPECT_EQ(order.back(), K::PageUp);
  // A set drops duplicates, so equal sizes prove that no key is listed twice.
  EXPECT_EQ(std::set<K>(order.begin(), order.end()).size(), order.size());
}

TEST(InputKeyHelpers, RemoveKeyClearsEveryOccurrenceInPlace) {
  // Covers the key in the first slot, in the last, in both, and an empty binding. Lengths stay as
  // they were: {Tab, A} becomes {Tab, None}.
  std::vector<std::vector<K>> bindings = {{K::A, K::None}, {K::Tab, K::A}, {K::A, K::A}, {}};
  InputKeyHelpers::RemoveKeyFromBindings(K::A, bindings);
  const std::vector<std::vector<K>> expected = {{K::None, K::None}, {K::Tab, K::None}, {K::None, K::None}, {}};
  EXPECT_EQ(bindings, expected);
  InputKeyHelpers::RemoveKeyFromBindings(K::Z, bindings);
  EXPECT_EQ(bindings, expected);
}

TEST(InputKeyHelpers, FirstKeyOfBinding) {
  EXPECT_EQ(InputKeyHelpers::FirstKeyOfBinding(std::vector<K>{K::None, K::H}), K::H);
  EXPECT_EQ(InputKeyHelpers::FirstKeyOfBinding(std::vector<K>{K::None, K::None}), K::None);
  EXPECT_EQ(InputKeyHelpers::FirstKeyOfBinding(std::vector<K>{K::P, K::H}), K::P);
  // An empty binding gives None, the same answer as one whose slots are all empty.
  EXPECT_EQ(InputKeyHelpers::FirstKeyOfBinding(std::vector<K>{}), K::None);
  EXPECT_EQ(InputKeyHelpers::FirstKeyOfBinding(std::vector<K>{K::None}), K::None);
}

}  // namespace
}  // namespace gamecore::testing
