// Tests of the controller-family guess.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "gamecore/input/controller_family.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_names.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using engine::testing::RuntimeTest;
namespace n = input_names;

// Two tests cover the guess of a controller's family number: one runs a table of lower-case names
// through the rules, the other goes through connected devices and the handheld query. Table names
// are joined from the shared text constants, so each row states only which texts occur together
// and in what order.
std::string Join(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const auto& p : parts) joined += p + " ";
  return joined;
}

TEST(ControllerFamily, NameRulesInOrder) {
  // For text D a "3" is tried before a "4", wherever they stand: D with "4" then "3" still gives
  // 2. D without a digit falls to 0, like an unknown name.
  const std::pair<std::string, int> table[] = {
      {Join({n::kFamilyTextA, n::kFamilyTextB}), 0},
      {Join({n::kFamilyTextA, n::kFamilyTextC}), 1},
      {Join({n::kFamilyTextA, n::kFamilyTextB, n::kFamilyTextC}), 0},  // rule 1 wins
      {Join({n::kFamilyTextD, "3"}), 2},
      {Join({n::kFamilyTextD, "4"}), 3},
      {Join({n::kFamilyTextD, "4", "3"}), 2},
      {Join({n::kFamilyTextG, "4"}), 3},
      {Join({n::kFamilyTextG, "3"}), 2},
      {Join({n::kFamilyTextD}), 0},
      {"generic pad", 0},
  };
  for (const auto& [name, family] : table) EXPECT_EQ(ControllerFamily::FromLowerCaseName(name), family) << name;
}

TEST_F(RuntimeTest, ControllerFamilyDetectReadsTheFirstJoystickAndTheHandheld) {
  EXPECT_EQ(ControllerFamily::Detect(), 0);  // no joystick
  std::string name = std::string(n::kFamilyTextA) + " " + n::kFamilyTextC;
  // Upper-cased so that the match depends on Detect lowering the name. The cast matters because
  // toupper is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  engine::InputSystem::AddGamepad(name);
  // Alone this name would give 3, so the 1 below shows that the first joystick decides.
  engine::InputSystem::AddGamepad(std::string(n::kFamilyTextD) + "4");
  EXPECT_EQ(ControllerFamily::Detect(), 1);  // lower-cased first name
  testing::FakeHandheld handheld;
  InputLinks::SetHandheldQuery(&handheld);
  EXPECT_EQ(ControllerFamily::Detect(), 6);
  // The query points at a local object and has to be cleared before that object goes out of scope.
  InputLinks::SetHandheldQuery(nullptr);
}

}  // namespace
}  // namespace gamecore
