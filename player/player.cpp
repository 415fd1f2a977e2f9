// The headless player.
#include "player/player.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <thread>

#include "content/register_all.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/data_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/static_reset.h"
#include "engine/input/input_system.h"
#include "gamecore/core/session_digest.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/presentation/music_fader.h"
#include "gamecore/static_state.h"
#include "player/editor_trace.h"
#include "player/hud_trace.h"
#include "player/input_script.h"
#include "player/menu_trace.h"
#include "player/settings_trace.h"
#include "player/ui_trace.h"

namespace player {
namespace {

// Runs the game frame by frame from a command line and reports what happened as lines of text.
// RunPlayer has ParseOptions check the arguments, then resolves the data folder and loads the
// script before the runtime exists, so bad input ends the run early. Each pass of the loop tests
// the limits, feeds scripted input, steps one frame, and then lets the traces, the digest and
// PrintAudio report on it. The count in result.framesRun ties these together: the limits, the
// simulated clock, the pacing and the printed frame numbers are taken from it.
enum class Parsed { Ok, Bad, TooLarge };

// The whole text must be digits: "12x" stops short of the end and "-5" parses but is negative, so
// both are Bad. An empty text fails in from_chars as well.
Parsed ParseCount(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // On overflow from_chars still moves ptr past the digits, so a number that is too big can be
  // told from junk. A huge negative number stays Bad. An empty text gives a different error code,
  // so front() is not reached for it.
  if (ec == std::errc::result_out_of_range && ptr == end && text.front() != '-') return Parsed::TooLarge;
  return ec == std::errc() && ptr == end && value >= 0 ? Parsed::Ok : Parsed::Bad;
}

// from_chars also reads "inf" and "nan" as doubles, which is why isfinite is tested; either one
// would break the comparison with the simulated time.
bool ParseSeconds(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value) && value >= 0.0;
}

// "1 frame", "2 frames".
std::string Frames(long long count) {
  return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

}  // namespace

// Stops at the first error and returns it with the options read so far, so a caller must look at
// error before options. A repeated option overwrites its earlier value. Help does not end the
// scan, so a bad option after it is still reported.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  auto& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. The value is taken as it stands: "--data-dir --digest" names a folder called
    // "--digest".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = "option " + arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames") {
      long long n = 0;
      if (!value(text)) return result;
      const Parsed parsed = ParseCount(text, n);
      if (parsed != Parsed::Ok) {
        result.error = parsed == Parsed::TooLarge
                           ? "--frames " + text + " is too large (at most " +
                                 std::to_string(std::numeric_limits<long long>::max()) + ")"
                           : "--frames needs a whole number of frames, not '" + text + "'";
        return result;
      }
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(text)) return result;
      if (!ParseSeconds(text, s)) {
        result.error = "--seconds needs a number of seconds, not '" + text + "'";
        return result;
      }
      o.seconds = s;
    } else if (arg == "--realtime") {
      o.realtime = true;
    } else if (arg == "--log-audio") {
      o.logAudio = true;
    } else if (arg == "--digest") {
      o.digest = true;
    } else if (arg == "--clock") {
      long long t = 0;
      if (!value(text)) return result;
      if (ParseCount(text, t) != Parsed::Ok) {
        result.error = "--clock needs a Unix time in whole seconds, not '" + text + "'";
        return result;
      }
      o.clock = t;
    } else if (arg == "--data-dir") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = text;
    } else if (arg == "--input") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--input needs a script file";
        return result;
      }
      o.inputScript = text;
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  return result;
}

void PrintUsage(std::ostream& out) {
  out << "usage: tarnwell [options]\n"
         "  --frames N      stop after N frames\n"
         "  --seconds S     stop after S simulated seconds\n"
         "  --realtime      pace frames to the wall clock (otherwise as fast as possible)\n"
         "  --data-dir DIR  the user's data folder (else TARNWELL_DATA_DIR, else\n"
         "                  $XDG_DATA_HOME/tarnwell, else ~/.local/share/tarnwell)\n"
         "  --input FILE    feed the frame-stamped input events of FILE, logging each\n"
         "  --log-audio     print the sounds and music one would hear, frame by frame\n"
         "  --digest        print the session state digest after every frame\n"
         "  --clock T       the clock starts at Unix time T and follows the frames\n"
         "  -h, --help      show this text\n"
         "Frames advance by 1/60 s. Exit codes: 0 the game quit with 0 or a limit was\n"
         "reached; the game's own code when it quits with another; 2 a bad option or input\n"
         "script; 1 the frame loop failed or the data folder cannot be used.\n";
}

namespace {

// The plays and music stops of the frame just run, then the log is emptied.
void PrintAudio(std::ostream& out) {
  for (const engine::AudioLogEntry& entry : engine::AudioLog::Entries()) {
    // The source is a packed object id: the low 32 bits are the first field and the high 32 bits
    // the second, the same layout as Packed in the UI trace.
    const engine::ObjectId id{static_cast<std::uint32_t>(entry.source & 0xffffffffu),
                              static_cast<std::uint32_t>(entry.source >> 32)};
    const auto* source = dynamic_cast<const engine::AudioSource*>(engine::ObjectTable::Resolve(id));
    // Music is told from other sounds by a MusicFader on the source's object. When the id no
    // longer resolves to an audio source, a play is printed as a sound and a stop is not printed.
    const bool music = source != nullptr && source->GetComponent<gamecore::MusicFader>() != nullptr;
    if (entry.kind == engine::AudioLogEntry::Kind::Play) {
      if (music) {
        const int frequency = source->clip ? source->clip->Frequency() : 1;
        // The start offset in whole seconds: sample 3307500 at 44100 Hz gives 75, printed as 1:15.
        // The lower bound of 1 keeps a frequency of zero from dividing by zero.
        const int seconds = entry.startSample / std::max(1, frequency);
        char at[32];
        std::snprintf(at, sizeof at, "%d:%02d", seconds / 60, seconds % 60);
        out << "music: frame " << entry.frame << ": " << entry.clip << " in from " << at << "\n";
      } else {
        out << "sound: frame " << entry.frame << ": " << entry.clip;
        if (entry.spatial) {
          out << " at (" << entry.position.x << ", " << entry.position.y << ", " << entry.position.z << ")";
        }
        out << "\n";
      }
    } else if (entry.kind == engine::AudioLogEntry::Kind::Stop && music) {
      out << "music: frame " << entry.frame << ": " << entry.clip << " out\n";
    }
  }
  engine::AudioLog::Clear();
}

}  // namespace

RunResult RunPlayer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::function<void()>& afterRegister) {
  RunResult result;
  const ParseResult parsed = ParseOptions(args);
  // The error is tested before help, so a command line with both prints the error and exits with
  // kExitUsage.
  if (!parsed.error.empty()) {
    err << "tarnwell: " << parsed.error << "\n";
    PrintUsage(err);
    result.exitCode = kExitUsage;
    return result;
  }
  const PlayerOptions& options = parsed.options;
  if (options.help) {
    PrintUsage(out);
    return result;
  }

  const engine::DataFolderResult folder = engine::ResolveDataFolder(options.dataDir);
  if (!folder.error.empty()) {
    err << "tarnwell: " << folder.error << "\n";
    result.exitCode = kExitFailure;
    return result;
  }

  // Declared outside the try block because the count of unfed events is read after the loop, even
  // when a frame has thrown.
  std::optional<InputScript> script;
  if (options.inputScript) {
    std::string error;
    script = InputScript::Load(*options.inputScript, error);
    if (!script) {
      err << "tarnwell: " << error << "\n";
      result.exitCode = kExitUsage;
      return result;
    }
  }

  try {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = folder.path;
    runtimeOptions.utcClock = [] { return std::chrono::system_clock::now(); };
    if (options.clock) {
      // The clock reads the live frame count through this pointer. The count belongs to result,
      // which outlives the runtime built inside the try block.
      const long long* frames = &result.framesRun;
      const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(*options.clock));
      // The count goes up after a frame is stepped, so the first frame sees T itself. With 90
      // frames done the clock reads T plus 1.5 seconds.
      runtimeOptions.utcClock = [start, frames] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(static_cast<double>(*frames) * kFrameStep));
      };
    }
    runtimeOptions.commandLine = args;
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    // Comes after both registrations and before the runtime is built, so the run starts from reset
    // statics even when an earlier run in this process has used them.
    engine::StaticReset::ResetAll();
    engine::Runtime runtime(runtimeOptions);
    // Local files only: no game server, so nothing waits on the network.
    gamecore::GameServerAddress::SetBase("");
    if (script) {
      // The machine's keyboard and mouse; pads come and go as the script says.
      engine::InputSystem::AddKeyboard();
      engine::InputSystem::AddMouse();
    }
    content::RegisterAll();
    // Runs before the boot scene is looked up, so a scene that the hook registers under that name
    // is the one found and loaded.
    if (afterRegister) afterRegister();

    engine::Application::SetUrlLauncher(&engine::Application::LaunchWithXdgOpen);
    if (engine::SceneRegistry::Find(content::kBootScene) == nullptr) {
      // Caught below like a failure in a frame, so it ends in kExitFailure with no frames run.
      throw std::runtime_error("no boot scene is registered");
    }
    // Built by the loader at the end of the first frame; its Start runs in the second.
    engine::SceneManager::LoadSceneAsync(content::kBootScene);

    // A scripted run ends a fixed tail after its last event unless the game quits first.
    std::optional<long long> scriptEnd;
    // With the last event on frame 300 the run ends after frame 420. A script without events sets
    // no end here, and the main job cap does not apply to it either.
    if (script && !script->Events().empty()) scriptEnd = script->Events().back().frame + kScriptTailFrames;
    UiTrace uiTrace;
    MenuTrace menuTrace;
    SettingsTrace settingsTrace;
    HudTrace hudTrace;
    EditorTrace editorTrace;
    const auto start = std::chrono::steady_clock::now();
    // The limits are tested before a frame is stepped, so framesRun is the number of finished
    // frames and "--frames 0" runs none. A quit is tested ahead of them and wins when both fall on
    // the same frame.
    while (!engine::Application::IsQuitRequested()) {
      if (options.frames && result.framesRun >= *options.frames) break;
      if (scriptEnd && result.framesRun >= *scriptEnd) break;
      if (!script && !options.frames && !options.seconds && result.framesRun >= kMainJobFrameCap) {
        err << "tarnwell: the main job did not finish within " << Frames(kMainJobFrameCap) << "\n";
        result.exitCode = kExitFailure;
        break;
      }
      // The small tolerance keeps rounding in the product from adding a frame: "--seconds 1" stops
      // after 60. A time between two frames rounds up, so 0.01 still runs one frame.
      if (options.seconds &&
          static_cast<double>(result.framesRun) * kFrameStep >= *options.seconds - 1e-9) {
        break;
      }
      // The wake time is counted from the start of the loop and not from the previous frame, so
      // delays do not add up. Frame 121 waits until 2 seconds after the start; when that time has
      // passed, the sleep returns at once and the run catches up.
      if (options.realtime) {
        std::this_thread::sleep_until(
            start + std::chrono::duration<double>(static_cast<double>(result.framesRun) *
                                                  kFrameStep));
      }
      // Script frames count from 1, while framesRun still holds the finished ones. Feeding before
      // StepFrame puts the events in place for the frame that bears their number.
      if (script) script->Feed(result.framesRun + 1, &out);
      runtime.StepFrame(kFrameStep);
      // Goes up before the traces run, so their lines carry the same number as the script events
      // of this frame. A frame that throws inside StepFrame is not counted.
      ++result.framesRun;
      uiTrace.AfterFrame(result.framesRun, out);
      menuTrace.AfterFrame(result.framesRun, out);
      settingsTrace.AfterFrame(result.framesRun, out);
      hudTrace.AfterFrame(result.framesRun, out);
      editorTrace.AfterFrame(result.framesRun, out);
      if (options.digest) {
        out << "digest: frame " << result.framesRun << ": "
            << gamecore::SessionDigest::Format(gamecore::SessionDigest::Compute()) << "\n";
      }
      // The log holds one frame: printed when asked, dropped either way.
      if (options.logAudio) {
        PrintAudio(out);
      } else {
        engine::AudioLog::Clear();
      }
    }
    // The game's own code applies only when it asked to quit. A run ended by a limit keeps the
    // code already set: success, or failure from the main job cap.
    if (engine::Application::IsQuitRequested()) result.exitCode = engine::Application::ExitCode();
  } catch (const std::exception& e) {
    err << "tarnwell: the frame loop failed: " << e.what() << "\n";
    result.exitCode = kExitFailure;
  }
  // Runs after the runtime has been destroyed, on the normal path and after an exception alike, so
  // no state of this run is left in the registered statics.
  engine::StaticReset::ResetAll();
  // Happens when a limit, a quit or a failure comes before the script's end: with "--frames 10",
  // an event on frame 20 is counted here. It is reported but leaves the exit code alone.
  if (script && script->Unfed() > 0) {
    const std::size_t unfed = script->Unfed();
    out << "input: " << unfed << (unfed == 1 ? " event after the last frame was not fed\n"
                                             : " events after the last frame were not fed\n");
  }
  out << "tarnwell: ran " << Frames(result.framesRun) << "\n";
  return result;
}

}  // namespace player
