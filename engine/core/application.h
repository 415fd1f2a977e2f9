// The application as the game sees it: data folder, quitting and the log-message stream.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/events/event.h"

namespace engine {

class Application {
 public:
  // The user's data folder the host resolved.
  static std::filesystem::path PersistentDataPath();

  // Asks the host to end the frame loop and exit with exitCode.
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested();
  static int ExitCode();

  // Every message logged on the main thread: (message, stack-trace text, type).
  static Event<const std::string&, const std::string&, LogType>& LogMessageReceived();

  static void Reset();
};

}  // namespace engine
