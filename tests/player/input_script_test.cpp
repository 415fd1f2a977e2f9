// The player's input script: parsing, feeding by frame, and a run driven by a script.
#include "player/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/key.h"
#include "player/player.h"

namespace player {
namespace {

// Checks the input script from text to devices: Parse turns lines into events ordered by frame or
// names the first bad line, Feed hands over the events of one frame, and RunPlayer does both for a
// script file. The parser tests need no running player. The last test runs whole player sessions
// on a temporary folder, with a probe component noting what the devices report in each frame.
TEST(InputScript, ParsesEveryEventKindInFrameOrder) {
  std::string error;
  // Comments, blank lines, extra spaces and a CRLF ending are all accepted. The LeftAlt line comes
  // first in the text but belongs to frame 3, so it must move behind the events of frames 1 and 2.
  const auto script = InputScript::Parse(
      "# comment\n"
      "\n"
      "3 key LeftAlt up\r\n"
      "1 key Space down\n"
      "  2   mouse move 10.5 -3\n"
      "2 mouse back down\n"
      "2 mouse scroll 0 -1\n"
      "1 pad 2 connect\n"
      "4 pad 2 dpadleft down\n"
      "4 pad 2 trigger right 0.75\n"
      "4 pad 2 stick left -1 0.5\n"
      "5 pad 2 disconnect\n"
      "6 pad 2 remove\n",
      error);
  ASSERT_TRUE(script.has_value()) << error;
  std::vector<std::string> described;
  for (const auto& e : script->Events()) described.push_back(std::to_string(e.frame) + " " + e.event.Describe());
  const std::vector<std::string> expected = {
      "1 key Space down",        "1 pad 2 connect",          "2 mouse move 10.5 -3",
      "2 mouse back down",       "2 mouse scroll 0 -1",      "3 key LeftAlt up",
      "4 pad 2 dpadleft down",   "4 pad 2 trigger right 0.75", "4 pad 2 stick left -1 0.5",
      "5 pad 2 disconnect",      "6 pad 2 remove",
  };
  // Events of the same frame keep their order in the text: Space stays ahead of the pad's connect
  // in frame 1, and the three mouse events of frame 2 stay as written.
  EXPECT_EQ(described, expected);
}

TEST(InputScript, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 key A down", "line 1: a line starts with its frame"},
      {"x key A down", "line 1: a line starts with its frame"},
      {"99999999999999999999 key A down", "line 1: frame 99999999999999999999 is too large"},
      {"1 key a down", "line 1: unknown key 'a' (the key names are listed in the README"},
      {"1 key Return down", "line 1: unknown key 'Return'"},
      {"1 key None down", "line 1: unknown key 'None'"},
      {"1 key A pressed", "line 1: expected: key NAME down|up"},
      {"1 key Up pressed", "line 1: expected: key NAME down|up"},
      {"\n1 mouse move 1", "line 2: expected: mouse move"},
      {"1 mouse move 1 nan", "line 1: expected: mouse move"},
      {"1 mouse wheel down", "line 1: expected: mouse move"},
      {"1 pad -1 connect", "line 1: expected: pad P"},
      {"1 pad 0 jump down", "line 1: expected: pad P connect"},
      {"1 pad 0 stick up 1 1", "line 1: expected: pad P connect"},
      {"1 pad 0 connect\n1 pad 0 trigger left 1.01", "line 2: a trigger value runs from 0 to 1, not 1.01"},
      {"1 pad 0 connect\n1 pad 0 trigger left -0.5", "line 2: a trigger value runs from 0 to 1, not -0.5"},
      {"1 pad 0 connect\n1 pad 0 stick right -2 0", "line 2: a stick value runs from -1 to 1, not -2"},
      {"1 pad 0 connect\n1 pad 0 stick right 0 1.5", "line 2: a stick value runs from -1 to 1, not 1.5"},
      // A pad's events need a connect earlier in the order they are fed.
      {"1 pad 3 south down", "line 1: pad 3 is not connected by this frame"},
      {"2 pad 0 connect\n1 pad 0 stick left 0 0", "line 2: pad 0 is not connected"},
      {"1 pad 0 south down\n1 pad 0 connect", "line 1: pad 0 is not connected"},
      {"1 pad 1 disconnect", "line 1: pad 1 is not connected"},
      {"1 joystick 0 down", "line 1: unknown device 'joystick'"},
      {"1", "line 1: an event needs"},
      {"1 key", "line 1: expected: key NAME"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, error).has_value()) << text;
    // Each expected message is a fragment searched for in the error, so the full text may go on
    // after it.
    EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
  }
}

TEST(InputScript, RangeEndsAndReconnectionsAreAccepted) {
  std::string error;
  // Both ends of each range are valid values, 0 and 1 for a trigger, -1 and 1 for a stick. A pad
  // that was disconnected takes events again once a later connect brings it back.
  const auto script = InputScript::Parse(
      "1 pad 0 connect\n1 pad 0 trigger left 0\n1 pad 0 trigger right 1\n1 pad 0 stick left -1 1\n"
      "2 pad 0 disconnect\n3 pad 0 connect\n3 pad 0 south down\n",
      error);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ(script->Events().size(), 7u);
}

// The README lists every key name a script accepts, and no other.
TEST(InputScript, TheReadmeListsEveryKeyName) {
  std::ifstream in(TW_README_PATH);
  ASSERT_TRUE(in) << TW_README_PATH;
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::size_t begin = readme.find("<!-- key names: begin -->");
  const std::size_t end = readme.find("<!-- key names: end -->");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  std::set<std::string> listed;
  // The loop has no step of its own because the body moves past the closing backtick, so names are
  // read as pairs of ticks. When no tick is left, find returns npos, the largest value, and the
  // test against end stops the loop.
  for (std::size_t at = readme.find('`', begin); at < end; at = readme.find('`', at)) {
    const std::size_t close = readme.find('`', at + 1);
    listed.insert(readme.substr(at + 1, close - at - 1));
    at = close + 1;
  }
  std::set<std::string> accepted;
  for (const engine::KeyInfo& info : engine::KeyTable()) {
    std::string error;
    if (InputScript::Parse("1 key " + std::string(info.name) + " down", error)) accepted.insert(std::string(info.name));
  }
  // The set drops duplicates, so equality needs kKeyCount different names that the parser accepts.
  EXPECT_EQ(accepted.size(), static_cast<std::size_t>(engine::kKeyCount));
  // Comparing whole sets catches both a key the README leaves out and a listed name the parser
  // refuses.
  EXPECT_EQ(listed, accepted);
}

TEST(InputScript, FeedQueuesOneFrameAndTracesIt) {
  std::string error;
  auto script = InputScript::Parse("1 key A down\n3 key A up\n3 key B down\n", error);
  ASSERT_TRUE(script);
  std::ostringstream trace;
  EXPECT_EQ(script->Feed(1, &trace), 1);
  EXPECT_EQ(script->Feed(2, &trace), 0);
  EXPECT_EQ(script->Feed(3, &trace), 2);
  // Feeding hands each event over once: the second call for frame 3 finds nothing left, and Unfed
  // below is 0.
  EXPECT_EQ(script->Feed(3, &trace), 0);
  EXPECT_EQ(trace.str(), "input: frame 1: key A down\ninput: frame 3: key A up\ninput: frame 3: key B down\n");
  EXPECT_EQ(script->Unfed(), 0u);
  // The input system is shared by the whole process, so the events fed here must not reach the
  // next test.
  engine::InputSystem::Reset();
}

// Reads the devices each frame as game code would.
class DeviceProbe : public engine::Component {
 public:
  // AddComponent makes the probe itself, so the test passes its list through this static pointer.
  // It must be set before the first Update and the list must outlive the run.
  static inline std::vector<std::string>* seen = nullptr;

 protected:
  void Update() override {
    // The counter starts at 0, so the first Update is labelled "1", in step with the frame numbers
    // of the script.
    const auto frame = std::to_string(frame_++ + 1);
    // The current device can be null, as the pad is until the script connects it.
    // WasPressedThisFrame is true only in the frame of the press, so a key held to the end of the
    // run is noted once.
    if (auto* keyboard = engine::Keyboard::Current(); keyboard && (*keyboard)[engine::Key::A].WasPressedThisFrame()) {
      seen->push_back(frame + " A");
    }
    if (auto* mouse = engine::Mouse::Current(); mouse && mouse->LeftButton().WasPressedThisFrame()) {
      seen->push_back(frame + " click at " + std::to_string(static_cast<int>(mouse->Position().ReadValue().x)));
    }
    if (auto* pad = engine::Gamepad::Current(); pad && pad->ButtonSouth().WasPressedThisFrame()) {
      seen->push_back(frame + " south");
    }
  }

 private:
  int frame_ = 0;
};

TEST(InputScript, APlayerRunFeedsTheScriptToTheDevices) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("tarnwell-input-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "script.txt";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before RunPlayer opens it.
  std::ofstream(file) << "1 mouse move 640 360\n2 key A down\n2 mouse left down\n3 pad 0 connect\n4 pad 0 south down\n";
  std::vector<std::string> seen;
  DeviceProbe::seen = &seen;
  std::ostringstream out, err;
  const RunResult result =
      RunPlayer({"--input", file.string(), "--frames", "5", "--data-dir", (dir / "data").string()}, out, err,
                [] { engine::GameObject::Create("Probe")->AddComponent<DeviceProbe>(); });
  EXPECT_EQ(result.exitCode, kExitOk) << err.str();
  EXPECT_NE(out.str().find("input: frame 2: key A down"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input: frame 4: pad 0 south down"), std::string::npos);
  // The mouse moved in frame 1 and still stands at x 640 when the button goes down in frame 2. The
  // key comes before the click because the probe asks the keyboard first.
  const std::vector<std::string> expected = {"2 A", "2 click at 640", "4 south"};
  EXPECT_EQ(seen, expected);

  std::ostringstream out2, err2;
  EXPECT_EQ(RunPlayer({"--input", (dir / "missing.txt").string(), "--data-dir", (dir / "data").string()}, out2, err2)
                .exitCode,
            kExitUsage);
  EXPECT_NE(err2.str().find("cannot read the input script " + (dir / "missing.txt").string() +
                             ": No such file or directory"),
            std::string::npos)
      << err2.str();

  // A folder given as the script is refused, not run as an empty script.
  std::ostringstream out3, err3;
  EXPECT_EQ(RunPlayer({"--input", dir.string(), "--data-dir", (dir / "data").string()}, out3, err3).exitCode,
            kExitUsage);
  EXPECT_NE(err3.str().find("cannot read the input script " + dir.string() + ": Is a directory"),
            std::string::npos)
      << err3.str();
  EXPECT_EQ(out3.str(), "");

  // Events stamped after the last frame are counted once at the end.
  std::ofstream(file) << "1 key A down\n3 key A up\n4 key B down\n";
  std::ostringstream out4, err4;
  // Two frames feed only the event of frame 1, leaving those of frames 3 and 4. Unfed events are
  // reported but do not change the exit code.
  EXPECT_EQ(RunPlayer({"--input", file.string(), "--frames", "2", "--data-dir", (dir / "data").string()}, out4, err4)
                .exitCode,
            kExitOk);
  EXPECT_NE(out4.str().find("input: 2 events after the last frame were not fed\ntarnwell: ran 2 frames\n"),
            std::string::npos)
      << out4.str();
  std::ofstream(file) << "1 key A down\n3 key A up\n";
  std::ostringstream out5, err5;
  // A single leftover event and a single frame check the singular wording of both lines.
  RunPlayer({"--input", file.string(), "--frames", "1", "--data-dir", (dir / "data").string()}, out5, err5);
  EXPECT_NE(out5.str().find("input: 1 event after the last frame was not fed\ntarnwell: ran 1 frame\n"),
            std::string::npos)
      << out5.str();
  // The checks above are EXPECTs, which do not leave the test on failure, so the folder is removed
  // even then.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace player
