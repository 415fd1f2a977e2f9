// WriteFileAtomically: replacement through a temporary file, and the temporary files of killed
// writers removed on the next write.
#include "gamecore/foundation/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace gamecore {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended (and been reaped), so no process runs under it.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(AtomicFile, AWriteRemovesWhatKilledWritersOfThatFileLeft) {
  const fs::path folder = fs::temp_directory_path() / ("tw-atomic-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getppid());
  for (const std::string& name : {"a.ini.tmp." + dead + ".0", "a.ini.tmp." + dead + ".17", "a.ini.tmp." + alive + ".3",
                                 "b.ini.tmp." + dead + ".0", std::string("a.ini.tmp.x.0"), "a.ini.tmp." + dead}) {
    std::ofstream(folder / name) << "partial";
  }
  WriteFileAtomically(folder / "a.ini", "[a]\r\nk=1\r\n");
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a.ini", "a.ini.tmp." + alive + ".3", "b.ini.tmp." + dead + ".0",
                                                  "a.ini.tmp.x.0", "a.ini.tmp." + dead}));
  EXPECT_EQ(ReadWholeFile(folder / "a.ini"), "[a]\r\nk=1\r\n");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gamecore
