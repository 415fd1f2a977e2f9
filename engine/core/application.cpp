// The application state.
#include "engine/core/application.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
struct AppState {
  bool quitRequested = false;
  int exitCode = 0;
};
AppState& State() {
  static AppState state;
  return state;
}
}  // namespace

std::filesystem::path Application::PersistentDataPath() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Options().dataFolder : std::filesystem::path{};
}

void Application::Quit(int exitCode) {
  State().quitRequested = true;
  State().exitCode = exitCode;
}

bool Application::IsQuitRequested() { return State().quitRequested; }
int Application::ExitCode() { return State().exitCode; }

Event<const std::string&, const std::string&, LogType>& Application::LogMessageReceived() {
  static Event<const std::string&, const std::string&, LogType> event(
      "Application::LogMessageReceived");
  return event;
}

void Application::Reset() {
  State() = AppState{};
  LogMessageReceived().RemoveAllListeners();
}

}  // namespace engine
