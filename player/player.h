// The headless player: parses its options, resolves the data folder, creates the runtime,
// registers the content, loads the boot scene and runs frames until the game quits or a limit
// is reached.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct PlayerOptions {
  std::optional<long long> frames;    // --frames N
  std::optional<double> seconds;      // --seconds S, simulated
  bool realtime = false;              // --realtime: pace frames to the wall clock
  std::optional<std::string> dataDir;  // --data-dir DIR
  std::optional<std::string> inputScript;  // --input FILE
  bool logAudio = false;              // --log-audio: print what one would hear
  bool digest = false;                // --digest: print the session state digest each frame
  // --clock T: the host's UTC clock starts at Unix time T and follows the simulated frames, so a
  // run that reads the clock (the engine's random seed, save stamps) repeats exactly.
  std::optional<long long> clock;
  bool help = false;
};

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

inline constexpr double kFrameStep = 1.0 / 60.0;
// Frames a scripted run goes on after the frame of its last event.
inline constexpr long long kScriptTailFrames = 120;
// The main job (no limit, no script) that has not quit after this many frames has failed.
inline constexpr long long kMainJobFrameCap = 6000;

struct ParseResult {
  PlayerOptions options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
void PrintUsage(std::ostream& out);

struct RunResult {
  int exitCode = kExitOk;
  long long framesRun = 0;
};

// Runs the game; args are the command line without the program name. afterRegister, when
// given, runs once the content is registered (tests swap in their own scenes there).
RunResult RunPlayer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::function<void()>& afterRegister = {});

}  // namespace player
