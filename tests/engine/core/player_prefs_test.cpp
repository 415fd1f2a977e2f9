// PlayerPrefs: integer preferences kept in the data folder.
#include "engine/core/player_prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/application.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using PlayerPrefsTest = testing::RuntimeTest;

TEST_F(PlayerPrefsTest, ValuesOutliveTheRunInTheDataFolder) {
  EXPECT_EQ(PlayerPrefs::GetInt("display", 7), 7);
  PlayerPrefs::SetInt("display", 2);
  PlayerPrefs::SetInt("other", -4);
  PlayerPrefs::Reset();
  EXPECT_TRUE(PlayerPrefs::HasKey("display"));
  EXPECT_EQ(PlayerPrefs::GetInt("display"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("other"), -4);
  EXPECT_THROW(PlayerPrefs::SetInt("a=b", 1), std::invalid_argument);
}

TEST_F(PlayerPrefsTest, UnreadableLinesAreSkipped) {
  std::ofstream(Application::PersistentDataPath() / PlayerPrefs::kFileName) << "x=1\ny=oops\nno line\nz=3";
  EXPECT_EQ(PlayerPrefs::GetInt("x", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("y", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("z", 0), 3);
}

}  // namespace
}  // namespace engine
