// The headless player: options, limits and exit codes.
#include "player/player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "content/register_all.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/transform.h"
#include "gamecore/presentation/music_fader.h"

namespace player {
namespace {

// Drives the player in-process through RunPlayer and checks the exit code, the frames run and the
// text left on the two streams. Tests go through Run, which adds a data folder of the test's own
// and clears the streams first. Where a test needs its own scene or a failure, it hands Run a hook
// that registers another boot scene or throws. Facts from inside the running game leave it through
// a shared record, because the components are gone by the time RunPlayer returns.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side out of each other's
    // folder. Only the path is made here; creating the folder is left to the player, and
    // remove_all accepts one that was never made.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tarnwell-player-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }
  RunResult Run(std::vector<std::string> args, const std::function<void()>& afterRegister = {}) {
    // The folder goes after the test's own arguments, an order that the command line check in
    // GameExitCodeIsPassedOn relies on.
    args.push_back("--data-dir");
    args.push_back(dataDir_.string());
    // A test may call Run several times; without the reset, text from an earlier run could satisfy
    // a later search.
    out.str("");
    err.str("");
    return RunPlayer(args, out, err, afterRegister);
  }
  std::filesystem::path dataDir_;
  std::ostringstream out, err;
};

TEST_F(PlayerTest, OptionTable) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--frames", "5"}, true},       {{"--seconds", "1.5"}, true}, {{"--realtime"}, true},
      {{"--data-dir", "/x"}, true},    {{"--help"}, true},           {{"--frames"}, false},
      {{"--frames", "-1"}, false},     {{"--frames", "5x"}, false},  {{"--seconds", "nan"}, false},
      {{"--data-dir", ""}, false},     {{"--bogus"}, false},         {{"-h"}, true},
      {{"--log-audio"}, true},      {{"--digest"}, true},          {{"--clock", "1798000000"}, true},
      {{"--clock"}, false},          {{"--clock", "-5"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseOptions(c.args).error.empty(), c.ok) << c.args.front();
  }
  // Twenty digits exceed the 64-bit maximum, so this value gets the message about size. The
  // negative one below is just as far out of range but must be refused as not being a number of
  // frames.
  EXPECT_EQ(ParseOptions({"--frames", "99999999999999999999"}).error,
            "--frames 99999999999999999999 is too large (at most 9223372036854775807)");
  EXPECT_EQ(ParseOptions({"--frames", "-99999999999999999999"}).error,
            "--frames needs a whole number of frames, not '-99999999999999999999'");
}

TEST_F(PlayerTest, HelpAndBadOptionExitCodes) {
  EXPECT_EQ(Run({"--help"}).exitCode, kExitOk);
  EXPECT_NE(out.str().find("usage: tarnwell"), std::string::npos);
  EXPECT_NE(out.str().find("-h, --help"), std::string::npos);
  EXPECT_NE(out.str().find("1 the frame loop failed or the data folder cannot be used"), std::string::npos);
  EXPECT_EQ(Run({"--bogus"}).exitCode, kExitUsage);
  EXPECT_NE(err.str().find("unknown option '--bogus'"), std::string::npos);
}

TEST_F(PlayerTest, FrameAndSecondLimits) {
  RunResult r = Run({"--frames", "5"});
  EXPECT_EQ(r.exitCode, kExitOk);
  EXPECT_EQ(r.framesRun, 5);
  EXPECT_NE(out.str().find("ran 5 frames"), std::string::npos);
  r = Run({"--frames", "1"});
  // The newline belongs to the search: it tells the singular "1 frame" from "1 frames".
  EXPECT_NE(out.str().find("ran 1 frame\n"), std::string::npos) << out.str();
  r = Run({"--seconds", "0.05"});
  // At 60 frames a second, 0.05 s is 0.05 * 60 = 3 frames.
  EXPECT_EQ(r.framesRun, 3);
  EXPECT_TRUE(std::filesystem::is_directory(dataDir_));
}

TEST_F(PlayerTest, RealtimePacesFramesToTheWallClock) {
  const auto start = std::chrono::steady_clock::now();
  // Seven frames have six gaps between their starts, so the last begins no earlier than 6 / 60 s =
  // 100 ms. There is no upper bound, as a busy machine may take longer.
  const RunResult r = Run({"--realtime", "--frames", "7"});
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.framesRun, 7);
  // Frame n starts no earlier than (n - 1) / 60 s after the first.
  EXPECT_GE(elapsed, std::chrono::milliseconds(100));
}

// The main job unaided: the boot, the title, a level started from the title's level page, the
// first tile, then a quit the level refuses once and the session reporter completes.
TEST_F(PlayerTest, TheMainJobBootsPlaysALevelAndQuitsByItself) {
  const RunResult r = Run({});
  const std::string text = out.str();
  EXPECT_EQ(r.exitCode, kExitOk) << text << err.str();
  EXPECT_LT(r.framesRun, 3000);
  // The log lines go to the engine's log; the trace comes here.
  const char* inOrder[] = {"page 2 | view 0", "details \"First Steps\" | playable", "menu: frame", "hidden",
                           "300 of 300", "hud: frame", "round \"1\"", "tarnwell: ran"};
  // Each search begins where the previous text was found, so the texts must appear in this order,
  // with anything in between. A missing one stops the test, since npos is no place to go on from.
  std::size_t at = 0;
  for (const char* line : inOrder) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << text;
    at = found;
  }
  EXPECT_EQ(text.find("Error"), std::string::npos) << text;
  EXPECT_EQ(text.find("Exception"), std::string::npos) << text;
}

// Driven by a script the run plays nothing by itself and ends its tail after the last event.
TEST_F(PlayerTest, AScriptedRunEndsAFixedTailAfterItsLastEvent) {
  // The script lies beside the data folder, not in it, because that folder does not exist yet.
  // TearDown therefore does not reach it and the test removes it itself.
  const std::filesystem::path script = dataDir_.string() + "-script.txt";
  {
    std::ofstream file(script);
    file << "5 key A down\n30 key A up\n";
  }
  const RunResult r = Run({"--input", script.string()});
  std::filesystem::remove(script);
  EXPECT_EQ(r.exitCode, kExitOk);
  // The last event is in frame 30, and the tail is counted from there, not from the start of the
  // run.
  EXPECT_EQ(r.framesRun, 30 + kScriptTailFrames);
  EXPECT_EQ(out.str().find("first tile"), std::string::npos);
}

// What the quitting game saw, kept past the runtime's end.
struct QuitRecord {
  int quitMessages = 0;
  int destroyed = 0;
  std::vector<std::string> commandLine;
  std::filesystem::path dataFolder;
};

class QuitWithCode : public engine::Component {
 public:
  // Set right after AddComponent, while the scene is being built, and so before the first Update
  // uses it.
  std::shared_ptr<QuitRecord> record;

 protected:
  void Update() override {
    record->commandLine = engine::Application::CommandLineArgs();
    record->dataFolder = engine::Application::PersistentDataPath();
    // The quit comes in the first update, long before the limit of 50 frames, so the code 7 can
    // only come from the game.
    engine::Application::Quit(7);
  }
  void OnApplicationQuit() override { ++record->quitMessages; }
  void OnDestroy() override { ++record->destroyed; }
};

TEST_F(PlayerTest, GameExitCodeIsPassedOn) {
  auto record = std::make_shared<QuitRecord>();
  RunResult r = Run({"--frames", "50"}, [record] {
    // Registering under the boot scene's name puts this scene in the place of the game's own, so
    // the run holds nothing but the quitter.
    engine::SceneRegistry::Register(content::kBootScene, [record] {
      engine::GameObject::Create("quitter")->AddComponent<QuitWithCode>()->record = record;
    });
  });
  EXPECT_EQ(r.exitCode, 7);
  // The boot scene is built at the end of frame 1; its component updates in frame 2.
  EXPECT_EQ(r.framesRun, 2);
  // The accepted quit told the game once, and the player's exit destroyed everything.
  EXPECT_EQ(record->quitMessages, 1);
  EXPECT_EQ(record->destroyed, 1);
  // The game sees the arguments as given to RunPlayer, without a program name in front.
  EXPECT_EQ(record->commandLine,
            (std::vector<std::string>{"--frames", "50", "--data-dir", dataDir_.string()}));
  EXPECT_EQ(record->dataFolder, dataDir_);
}

// Plays a positional sound and fades music in from 1:30, in its first update.
class AudioMaker : public engine::Component {
 protected:
  void Start() override {
    auto* speaker = engine::GameObject::Create("speaker");
    speaker->GetTransform().SetPosition(engine::Vector3(1, 2, 3));
    auto* sound = speaker->AddComponent<engine::AudioSource>();
    sound->spatial = true;
    sound->clip = engine::AudioClip::CreateSilent("chime", 1000, 1, 100);
    sound->Play();
    auto* music = engine::GameObject::Create("music");
    music->AddComponent<engine::AudioSource>()->clip = engine::AudioClip::CreateSilent("theme", 1000, 1, 100000);
    // The fade's start is given in minutes: 1.5 is the 1:30 that the trace prints.
    music->AddComponent<gamecore::MusicFader>()->FadeIn(1.5f);
  }
};

TEST_F(PlayerTest, LogAudioPrintsSoundsAndMusic) {
  Run({"--frames", "3", "--log-audio"}, [] {
    engine::SceneRegistry::Register(content::kBootScene,
                                    [] { engine::GameObject::Create("audio")->AddComponent<AudioMaker>(); });
  });
  // As with the quitter, the scene is built at the end of frame 1, so Start runs and both sounds
  // begin in frame 2.
  EXPECT_NE(out.str().find("sound: frame 2: chime at (1, 2, 3)\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("music: frame 2: theme in from 1:30\n"), std::string::npos) << out.str();
}

TEST_F(PlayerTest, AFailingFrameLoopExitsWithOne) {
  // The hook throws before a first frame has run, so the count stays 0 and the exception's text
  // must reach the error stream.
  const RunResult r = Run({}, [] { throw std::runtime_error("no boot"); });
  EXPECT_EQ(r.exitCode, kExitFailure);
  EXPECT_EQ(r.framesRun, 0);
  EXPECT_NE(err.str().find("the frame loop failed: no boot"), std::string::npos);
}

TEST_F(PlayerTest, UnusableDataFolderFailsAtStart) {
  // A plain file stands where the parent folder should be, so no folder can be made below it,
  // whatever rights the user has.
  const auto file = std::filesystem::temp_directory_path() / ("tarnwell-file-" + std::to_string(::getpid()));
  { std::ofstream(file) << "x"; }
  std::ostringstream o, e;
  // Calls RunPlayer directly, since Run would add a second --data-dir.
  const RunResult r = RunPlayer({"--data-dir", (file / "sub").string()}, o, e);
  EXPECT_EQ(r.exitCode, kExitFailure);
  EXPECT_NE(e.str().find("data folder"), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace player
