// The same input script played twice gives the same session state digest on every frame; a run
// resumed from the slot the first run saved matches the first run where the restore brings the
// saved state back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "player/player.h"

namespace {

constexpr const char* kClock = "1798000000";

// One digest line: the total and the parts by name.
struct FrameDigest {
  std::string total;
  std::map<std::string, std::string> parts;
  friend bool operator==(const FrameDigest&, const FrameDigest&) = default;
};

using Digests = std::map<long long, FrameDigest>;

Digests ParseDigests(const std::string& output) {
  Digests digests;
  std::istringstream lines(output);
  std::string line;
  const std::string prefix = "digest: frame ";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream in(line.substr(prefix.size()));
    long long frame = 0;
    char colon = 0;
    FrameDigest digest;
    in >> frame >> colon >> digest.total;
    std::string bar, name, value;
    while (in >> bar >> name >> value) digest.parts[name] = value;
    digests[frame] = digest;
  }
  return digests;
}

// The parts that differ between two frames.
std::set<std::string> Differing(const FrameDigest& a, const FrameDigest& b) {
  std::set<std::string> names;
  for (const auto& [name, value] : a.parts) {
    const auto it = b.parts.find(name);
    if (it == b.parts.end() || it->second != value) names.insert(name);
  }
  return names;
}

// Frames in which a placement committed: the board objects' part (cell markers, tile groups)
// changes only when a tile is laid.
std::vector<long long> CommitFrames(const Digests& digests) {
  std::vector<long long> frames;
  const FrameDigest* previous = nullptr;
  for (const auto& [frame, digest] : digests) {
    if (previous != nullptr && previous->parts.at("objects") != digest.parts.at("objects") && frame > 100) {
      frames.push_back(frame);
    }
    previous = &digest;
  }
  return frames;
}

class SessionReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised case's name holds a slash.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    base_ = std::filesystem::temp_directory_path() / ("tarnwell-replay-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(base_);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  // Plays a script of content/replay (or a script file by its full path) on the data folder
  // dir; the digests it printed. The whole output goes to printed when asked.
  Digests Play(const std::string& script, const std::filesystem::path& dir, std::string* printed = nullptr) {
    std::ostringstream out, err;
    const std::string path = script.find('/') == std::string::npos ? std::string(TW_REPLAY_DIR) + "/" + script : script;
    const player::RunResult result =
        player::RunPlayer({"--input", path, "--digest", "--clock", kClock, "--data-dir", dir.string()}, out, err);
    if (printed != nullptr) *printed = out.str();
    EXPECT_EQ(result.exitCode, player::kExitOk) << err.str();
    EXPECT_EQ(out.str().find("Error"), std::string::npos) << script;
    Digests digests = ParseDigests(out.str());
    EXPECT_EQ(static_cast<long long>(digests.size()), result.framesRun) << "one digest line per frame";
    return digests;
  }

  std::filesystem::path base_;
};

TEST_F(SessionReplayTest, TwoRunsOfOneScriptGiveTheSameDigestOnEveryFrame) {
  const Digests first = Play("first_steps_play.txt", base_ / "first");
  const Digests second = Play("first_steps_play.txt", base_ / "second");
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [frame, digest] : first) {
    ASSERT_EQ(digest, second.at(frame)) << "frame " << frame << ", parts "
                                         << ::testing::PrintToString(Differing(digest, second.at(frame)));
  }
  // The run played: tiles were laid, turned and redrawn, and the level went on between them.
  EXPECT_GE(CommitFrames(first).size(), 2u);
  std::set<std::string> changed;
  for (auto it = std::next(first.begin()); it != first.end(); ++it) {
    for (const std::string& name : Differing(std::prev(it)->second, it->second)) changed.insert(name);
  }
  for (const char* part : {"tiles", "objects", "deck", "score", "objectives", "attackers", "session", "random"}) {
    EXPECT_TRUE(changed.contains(part)) << part << " never changed";
  }
}

TEST_F(SessionReplayTest, AResumeFromTheSavedSlotMatchesTheFrameBeforeTheLastPlacement) {
  // The first run lays its tiles; each placement saves the slot with the state taken just
  // before the tile was laid, so the frame before the last commit is the saved state.
  const Digests played = Play("first_steps_play.txt", base_ / "played");
  const std::vector<long long> commits = CommitFrames(played);
  ASSERT_FALSE(commits.empty());
  const FrameDigest& saved = played.at(commits.back() - 1);

  // Quit, start again on the same data folder and continue the level from the title.
  std::filesystem::copy(base_ / "played", base_ / "resumed", std::filesystem::copy_options::recursive);
  const Digests resumed = Play("resume.txt", base_ / "resumed");
  ASSERT_FALSE(resumed.empty());
  const FrameDigest& restored = resumed.rbegin()->second;

  // Brought back as saved: the score ledger, the shared generator's state (the restore seeds it
  // from the slot last), the creatures (none on the board at the save) and the attackers.
  // Not brought back as they stood, each named:
  // - session: the restore sets the lives bar's maximum to at least 20 (20 here) where the new
  //   level took the layout's starting lives (10);
  // - tiles and deck: the deck hands its front tile out anew, so the held tile stands where the
  //   preview starts, not on the cell the first run's pointer held it over (the deck's capture
  //   holds the same tile record);
  // - objects: the restored board lists one tile group more than the first run had (id 2, no
  //   name), made when the saved content is loaded; the objects and marker cells are the same;
  // - objectives: the restore adds the layout's main objective anew, and it stays listed, where
  //   the new level's one (nothing to fire, 0 of 0) completed at once.
  EXPECT_EQ(Differing(saved, restored),
            (std::set<std::string>{"tiles", "objects", "deck", "objectives", "session"}));
}

// The ending scripts: Replay Fights (the second view's first level), where creatures come along
// the paths the script lays and the upgrade host's attacker fights them, won (three kills, the
// goal) or lost (the lives run out); and a layout of the restricted play mode made in the editor
// and test-played, its finite deck played out, or its board crowded until a tile fits nowhere.
// Each names what its output shows (`shown`) and must not show (`absent`), and the digest parts
// that change on the way.
struct EndingScript {
  const char* script;
  std::vector<std::string> shown;
  std::vector<std::string> absent;
  std::vector<std::string> changing;
};

const std::vector<std::string> kBoardParts = {"tiles", "objects", "deck", "score", "session", "random"};

std::vector<std::string> With(std::vector<std::string> parts, std::initializer_list<const char*> more) {
  parts.insert(parts.end(), more.begin(), more.end());
  return parts;
}

const EndingScript kEndingScripts[] = {
    {"fights_win.txt",
     {"round \"3\"", "| score \"250\" |", "\"Goal reached!\"", "results: frame "},
     {"lives \"0\"", "No room for this tile"},
     With(kBoardParts, {"creatures", "attackers"})},
    {"fights_lose.txt",
     {"round \"3\"", "Best kills 0/3", "lives \"0\"", "results: frame "},
     {"\"Goal reached!\"", "Best kills 3/3", "No room for this tile"},
     With(kBoardParts, {"creatures", "attackers"})},
    {"restricted_deck.txt",
     {"Play out the deck", "Tiles left: 50", "Tiles left: 1\"", "results: frame "},
     {"No room for this tile", "\"Goal reached!\""},
     kBoardParts},
    {"restricted_no_fit.txt",
     {"Play out the deck", "Tiles left: 39", "\"No room for this tile\"", "results: frame "},
     {"Tiles left: 38", "\"Goal reached!\""},
     kBoardParts},
};

// One case per script, so that the runner plays them side by side.
class SessionReplayEndingTest : public SessionReplayTest, public ::testing::WithParamInterface<EndingScript> {};

TEST_P(SessionReplayEndingTest, PlayedTwiceGivesTheSameDigestOnEveryFrameAndEndsAsScripted) {
  const EndingScript& c = GetParam();
  {
    std::string printed;
    const Digests first = Play(c.script, base_ / (std::string(c.script) + "-first"), &printed);
    const Digests second = Play(c.script, base_ / (std::string(c.script) + "-second"));
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [frame, digest] : first) {
      ASSERT_EQ(digest, second.at(frame)) << "frame " << frame << ", parts "
                                           << ::testing::PrintToString(Differing(digest, second.at(frame)));
    }
    std::set<std::string> changed;
    for (auto it = std::next(first.begin()); it != first.end(); ++it) {
      for (const std::string& name : Differing(std::prev(it)->second, it->second)) changed.insert(name);
    }
    for (const std::string& part : c.changing) EXPECT_TRUE(changed.contains(part)) << part << " never changed";
    for (const std::string& text : c.shown) EXPECT_NE(printed.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(printed.find(text), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, SessionReplayEndingTest, ::testing::ValuesIn(kEndingScripts),
                         [](const ::testing::TestParamInfo<EndingScript>& info) {
                           std::string name = info.param.script;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

// Writes the events of a content/replay script up to frame last (comments dropped) to path.
void WriteScriptPrefix(const std::string& script, long long last, const std::filesystem::path& path) {
  std::ifstream in(std::string(TW_REPLAY_DIR) + "/" + script);
  std::ofstream out(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::stoll(line) <= last) out << line << "\n";
  }
}

// The last frame in which the part changed; 0 when it never did.
long long LastChange(const Digests& digests, const std::string& part) {
  long long last = 0;
  const FrameDigest* previous = nullptr;
  for (const auto& [frame, digest] : digests) {
    if (previous != nullptr && previous->parts.at(part) != digest.parts.at(part)) last = frame;
    previous = &digest;
  }
  return last;
}

TEST_F(SessionReplayTest, AResumeOfTheWinningScriptMatchesItsRunAtTheSavedFrame) {
  // The winning run quits after its third round has begun (two feature tiles laid, two
  // creatures struck down, lives lost, three more tiles laid on a quiet board) with the next tile
  // in hand. Each placement saves the slot with the state taken just before that tile was laid,
  // and the last thing that scored was that placement: the frame before it is the saved state.
  constexpr long long kQuitAfter = 525;
  std::filesystem::create_directories(base_);
  const std::filesystem::path prefix = base_ / "fights_win_prefix.txt";
  WriteScriptPrefix("fights_win.txt", kQuitAfter, prefix);
  const Digests played = Play(prefix.string(), base_ / "played");
  const Digests full = Play("fights_win.txt", base_ / "full");
  // Up to the quit the shortened run is the full run.
  for (const auto& [frame, digest] : played) {
    if (frame > kQuitAfter) break;
    ASSERT_EQ(digest, full.at(frame)) << "frame " << frame;
  }
  const long long lastPlacement = LastChange(played, "score");
  ASSERT_GT(lastPlacement, 500);
  ASSERT_LE(lastPlacement, kQuitAfter);
  const FrameDigest& saved = played.at(lastPlacement - 1);

  std::filesystem::copy(base_ / "played", base_ / "resumed", std::filesystem::copy_options::recursive);
  const Digests resumed = Play("resume.txt", base_ / "resumed");
  ASSERT_FALSE(resumed.empty());
  const FrameDigest& restored = resumed.rbegin()->second;

  // Brought back as saved: the score ledger, the generator's state, the objectives (the main
  // objective is added anew, and counts the hosts' kills, which the tile records keep), no
  // creatures (the board was quiet). Not brought back as the run had them, each named:
  // - session, tiles, deck: as in the First Steps resume above (the lives bar's maximum of at
  //   least 20, here over the layout's 15 lives; the held tile at the preview start);
  // - objects: the board's ground objects carry group id 1, which a new level's group list does
  //   not hold and so the saved board lists no group; the load gives objects whose group the
  //   saved board does not list a group of their own, so the restored list holds group 1, unnamed;
  // - attackers: the slot keeps a host's bonus damage, target mode and kills, not its attacker's
  //   fire timer; the restored attacker's timer runs from its own start, so it stands at another
  //   value (both near 0, the attacker ready) than the first run's at the save.
  EXPECT_EQ(Differing(saved, restored),
            (std::set<std::string>{"tiles", "objects", "deck", "attackers", "session"}));
}

}  // namespace
