// PlayerPrefs: integer preferences kept in the data folder.
#include "engine/core/player_prefs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

// A set writes a new file and renames it over the old one: a reader that opened the old file
// still reads its whole old text, and no temporary file stays behind, not even one a writer
// killed before its rename left.
TEST_F(PlayerPrefsTest, ASetReplacesTheFileWhole) {
  const std::filesystem::path path = Application::PersistentDataPath() / PlayerPrefs::kFileName;
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  std::ofstream(path.string() + ".tmp." + std::to_string(ended)) << "a=";
  PlayerPrefs::SetInt("a", 1);
  std::ifstream old(path);
  PlayerPrefs::SetInt("b", 2);
  std::stringstream oldText;
  oldText << old.rdbuf();
  EXPECT_EQ(oldText.str(), "a=1\n");
  std::ifstream now(path);
  std::stringstream nowText;
  nowText << now.rdbuf();
  EXPECT_EQ(nowText.str(), "a=1\nb=2\n");
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    EXPECT_EQ(entry.path().filename(), PlayerPrefs::kFileName);
  }
}

}  // namespace
}  // namespace engine
