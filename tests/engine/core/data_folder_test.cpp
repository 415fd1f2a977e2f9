// Choosing and checking the user's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/data_folder.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Restores one environment variable when it goes out of scope, also when a test returns early
// through a failed assertion or a skip. The optional keeps unset apart from empty.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Null removes the variable and an empty string sets it to nothing. The folder choice has to
  // cope with both.
  void Set(const char* value) {
    if (value) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard. The string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, FlagThenEnvironmentThenXdgThenHome) {
  EnvGuard dir("TARNWELL_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
  struct Case {
    std::optional<std::string> flag;
    const char* dataDir;
    const char* xdgHome;
    std::string expected;
  };
  home.Set("/home/u");
  // The flag and the program's own variable are used as they are, while the XDG and home folders
  // get a subfolder. A relative XDG path is passed over, and an empty variable counts as unset.
  const Case cases[] = {
      {"/flag", "/env", "/xdg", "/flag"},
      {std::nullopt, "/env", "/xdg", "/env"},
      {std::nullopt, nullptr, "/xdg", "/xdg/tarnwell"},
      {std::nullopt, nullptr, "relative/xdg", "/home/u/.local/share/tarnwell"},
      {std::nullopt, "", nullptr, "/home/u/.local/share/tarnwell"},
  };
  for (const auto& c : cases) {
    dir.Set(c.dataDir);
    xdg.Set(c.xdgHome);
    // The placeholder makes a missing result show up as a readable mismatch.
    EXPECT_EQ(ChooseDataFolder(c.flag).value_or("(none)").string(), c.expected);
  }
}

// Without HOME the home folder comes from the user database, not the current folder.
TEST(DataFolderTest, UnsetOrEmptyHomeFallsBackOnTheUserDatabase) {
  EnvGuard dir("TARNWELL_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
  dir.Set(nullptr);
  // A relative path is ignored, which leaves the home folder as the only source.
  xdg.Set("relative");
  const passwd* entry = ::getpwuid(::getuid());
  if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
    GTEST_SKIP() << "this user has no home folder in the user database";
  }
  // Built into a string of its own now, because getpwuid returns storage that a later lookup may
  // overwrite.
  const std::string expected = std::string(entry->pw_dir) + "/.local/share/tarnwell";
  // The cast gives both elements the same type. A bare nullptr next to a literal would leave the
  // list's type undeducible.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    home.Set(value);
    EXPECT_EQ(ChooseDataFolder(std::nullopt).value_or("(none)").string(), expected);
  }
}

TEST(DataFolderTest, CreatesMissingFolderAndRejectsUnusableOne) {
  testing::RuntimeHarness h;
  // Two levels are missing, so the parent has to be created as well.
  const auto nested = h.DataFolder() / "a" / "b";
  auto ok = ResolveDataFolder(nested.string());
  EXPECT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  const auto file = h.DataFolder() / "plain-file";
  { std::ofstream(file) << "x"; }
  // A regular file stands where a folder is needed. This fails for every user, while a test based
  // on permissions would pass as root.
  auto bad = ResolveDataFolder((file / "inside").string());
  EXPECT_FALSE(bad.error.empty());
  EXPECT_TRUE(h.Finish().empty());
}

}  // namespace
}  // namespace engine
