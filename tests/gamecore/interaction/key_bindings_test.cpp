// Key bindings: the defaults, the live current arrays, the recent-use guard and wheel steps.
#include "gamecore/interaction/key_bindings.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "gamecore/input/input_key_helpers.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

using K = InputKey;
using KeyBindingsTest = testing::InputTest;

// Copies both keys out of the view, so the comparison works on values and not on the live array
// behind it.
KeyPair Pair(KeyPairView view) { return {view[0], view[1]}; }

// The expected table is in the order of KeyBinding, since each row index is cast to that enum.
// Inserting or reordering a binding shifts every later row here.
TEST_F(KeyBindingsTest, TheEighteenDefaults) {
  const std::vector<KeyPair> expected = {
      {K::LeftShift, K::None}, {K::W, K::UpArrow},    {K::S, K::DownArrow}, {K::A, K::LeftArrow},
      {K::D, K::RightArrow},   {K::PageDown, K::None}, {K::PageUp, K::None}, {K::Q, K::None},
      {K::E, K::None},         {K::End, K::None},      {K::Space, K::None},  {K::Minus, K::NumpadMinus},
      {K::NumpadPlus, K::None}, {K::F3, K::None},      {K::R, K::None},      {K::I, K::None},
      {K::J, K::None},         {K::LeftAlt, K::None},
  };
  const std::vector<KeyPairView> current = KeyBindings::GetCurrentBindings();
  // Fatal on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(current.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Pair(current[i]), expected[i]) << i;
    EXPECT_EQ(KeyBindings::Default(static_cast<KeyBinding>(i)), expected[i]) << i;
  }
}

TEST_F(KeyBindingsTest, TheListHoldsTheLiveArraysThroughAReset) {
  std::vector<KeyPairView> list = KeyBindings::GetCurrentBindings();
  // Writing through a view changes the binding itself: entry 11 is SpeedDown, so Current sees the
  // new key without any store call.
  list[11][0] = K::K;
  list[13][1] = K::F4;
  EXPECT_EQ(KeyBindings::Current(KeyBinding::SpeedDown)[0], K::K);
  // Taking a key away from every binding works on the list as it comes.
  InputKeyHelpers::RemoveKeyFromBindings(K::W, list);
  // Removal blanks the matching slot and leaves the other in place, so {W, UpArrow} becomes {None,
  // UpArrow} with no shift to the front.
  EXPECT_EQ(KeyBindings::Current(KeyBinding::PanForward), (KeyPair{K::None, K::UpArrow}));
  KeyBindings::ResetToDefaults();
  EXPECT_EQ(Pair(list[11]), (KeyPair{K::Minus, K::NumpadMinus}));
  EXPECT_EQ(Pair(list[13]), (KeyPair{K::F3, K::None}));
  EXPECT_EQ(Pair(list[1]), (KeyPair{K::W, K::UpArrow}));
  // Equal addresses show that the reset wrote into the same arrays, which keeps views fetched
  // earlier valid.
  EXPECT_EQ(KeyBindings::GetCurrentBindings()[11].data(), list[11].data());
  // The defaults were not touched by the edit.
  EXPECT_EQ(KeyBindings::Default(KeyBinding::SpeedDown), (KeyPair{K::Minus, K::NumpadMinus}));
}

TEST_F(KeyBindingsTest, RecentUseLastsUnderATenthOfAnUnscaledSecond) {
  // A time scale of 0 would freeze scaled time and keep the key recent; the same result for both
  // scales shows the guard counts unscaled time.
  for (const float timeScale : {1.0f, 0.0f}) {
    engine::Time::SetTimeScale(timeScale);
    KeyBindings::MarkKeyUsed(K::Enter);
    Frame(0.05);
    EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(K::Enter)) << timeScale;
    // The two frames add up to 0.1 s, and at that limit the key no longer counts as recent.
    Frame(0.05);
    EXPECT_FALSE(KeyBindings::WasKeyUsedRecently(K::Enter)) << timeScale;
  }
  EXPECT_FALSE(KeyBindings::WasKeyUsedRecently(K::Space));
}

// No test step marks these two keys; they count as used from the start and expire by the same
// window, while Enter does not.
TEST_F(KeyBindingsTest, EscapeAndTabStartAsJustUsed) {
  Frame(0.05);
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(K::Escape));
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(K::Tab));
  EXPECT_FALSE(KeyBindings::WasKeyUsedRecently(K::Enter));
  Frame(0.05);
  EXPECT_FALSE(KeyBindings::WasKeyUsedRecently(K::Escape));
  EXPECT_FALSE(KeyBindings::WasKeyUsedRecently(K::Tab));
}

TEST_F(KeyBindingsTest, WheelStepsRoundTwiceHalvesToEven) {
  struct Case {
    float wheel;
    float factor;
    int steps;
  };
  // Halves go to the even neighbour: wheel 2.5 gives 2, not 3, and wheel 1 times factor 2.5 also
  // gives 2. Wheel 3 times 0.5 is 1.5 and gives 2.
  const Case cases[] = {
      {1.5f, 1.0f, 2}, {2.5f, 1.0f, 2}, {-1.5f, 1.0f, -2}, {1.5f, -1.0f, -2}, {2.5f, -1.0f, -2},
      {0.4f, 1.0f, 0}, {1.0f, 2.5f, 2},  {3.0f, 0.5f, 2},   {1.0f, 1.5f, 2},
  };
  for (const Case& c : cases) {
    ControlsSettingsPanel::SetScrollFactor(c.factor);
    Scroll(0.0f, c.wheel);
    Frame();
    EXPECT_EQ(KeyBindings::GetScrollSteps(), c.steps) << c.wheel << " x " << c.factor;
    Frame();  // the wheel rests again
  }
}

using KeyBindingsNoMouseTest = gamecore::testing::GameTest;

TEST_F(KeyBindingsNoMouseTest, NoMouseGivesNoSteps) { EXPECT_EQ(KeyBindings::GetScrollSteps(), 0); }

}  // namespace
}  // namespace gamecore
