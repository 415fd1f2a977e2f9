// The headless player.
#include "player/player.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "content/register_all.h"
#include "engine/core/application.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/static_reset.h"
#include "gamecore/static_state.h"

namespace player {
namespace {

bool ParseCount(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0;
}

bool ParseSeconds(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value) && value >= 0.0;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  auto& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
      if (!ParseCount(text, n)) {
        result.error = "--frames needs a whole number of frames, not '" + text + "'";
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
    } else if (arg == "--data-dir") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = text;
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
         "  --help          show this text\n"
         "Frames advance by 1/60 s. Exit codes: 0 the game quit or a limit was reached;\n"
         "the game's own code when it quits with one; 2 a bad option; 1 the frame loop failed.\n";
}

RunResult RunPlayer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::function<void()>& afterRegister) {
  RunResult result;
  const ParseResult parsed = ParseOptions(args);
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

  try {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = folder.path;
    runtimeOptions.utcClock = [] { return std::chrono::system_clock::now(); };
    runtimeOptions.commandLine = args;
    engine::StaticReset::RegisterEngine();
    gamecore::RegisterStaticState();
    engine::StaticReset::ResetAll();
    engine::Runtime runtime(runtimeOptions);
    content::RegisterAll();
    if (afterRegister) afterRegister();

    engine::Application::SetUrlLauncher(&engine::Application::LaunchWithXdgOpen);
    if (engine::SceneRegistry::Find(content::kBootScene) == nullptr) {
      throw std::runtime_error("no boot scene is registered");
    }
    // Built by the loader at the end of the first frame; its Start runs in the second.
    engine::SceneManager::LoadSceneAsync(content::kBootScene);

    const auto start = std::chrono::steady_clock::now();
    while (!engine::Application::IsQuitRequested()) {
      if (options.frames && result.framesRun >= *options.frames) break;
      if (options.seconds &&
          static_cast<double>(result.framesRun) * kFrameStep >= *options.seconds - 1e-9) {
        break;
      }
      if (options.realtime) {
        std::this_thread::sleep_until(
            start + std::chrono::duration<double>(static_cast<double>(result.framesRun) *
                                                  kFrameStep));
      }
      runtime.StepFrame(kFrameStep);
      ++result.framesRun;
    }
    if (engine::Application::IsQuitRequested()) result.exitCode = engine::Application::ExitCode();
  } catch (const std::exception& e) {
    err << "tarnwell: the frame loop failed: " << e.what() << "\n";
    result.exitCode = kExitFailure;
  }
  engine::StaticReset::ResetAll();
  out << "tarnwell: ran " << result.framesRun << " frames\n";
  return result;
}

}  // namespace player
