// The filtering log handler.
#include "gamecore/foundation/filtering_log_handler.h"

#include "engine/core/application.h"
#include "engine/core/object.h"

namespace gamecore {

// Wraps the engine's log handler with a filter whose state lives in one static State. The first
// use through Initialised records the handler then current and creates the filter; Install and
// Restore swap between the two. An installed filter receives messages in Handle, which sends
// exceptions and other messages down separate paths that both end in Forward.
FilteringLogHandler::State& FilteringLogHandler::GetState() {
  static State state;
  return state;
}

FilteringLogHandler::State& FilteringLogHandler::Initialised() {
  State& state = GetState();
  if (!state.initialised) {
    state.initialised = true;
    // Must be read before Install replaces the engine's handler; otherwise the filter could record
    // itself and Forward would call back into Handle without end.
    state.defaultHandler = engine::Debug::CurrentLogHandler();
    state.instance = std::make_shared<FilteringLogHandler>();
  }
  return state;
}

std::shared_ptr<engine::LogHandler> FilteringLogHandler::DefaultHandler() {
  return Initialised().defaultHandler;
}

std::shared_ptr<FilteringLogHandler> FilteringLogHandler::Instance() { return Initialised().instance; }

void FilteringLogHandler::Install() { engine::Debug::SetLogHandler(Initialised().instance); }

void FilteringLogHandler::Restore() { engine::Debug::SetLogHandler(Initialised().defaultHandler); }

// Returns a reference into the static State, so it holds only until Reset replaces that state.
const std::shared_ptr<engine::LogHandler>& FilteringLogHandler::Forward() {
  const auto& handler = Initialised().defaultHandler;
  if (handler == nullptr) {
    throw engine::MissingReferenceError("FilteringLogHandler has no default handler to forward to.");
  }
  return handler;
}

void FilteringLogHandler::Handle(const engine::LogMessage& message, const engine::Object* context) {
  if (message.type == engine::LogType::Exception) {
    LogException(message, context);
  } else {
    LogFormat(message, context);
  }
}

void FilteringLogHandler::LogFormat(const engine::LogMessage& message,
                                    const engine::Object* context) {
  // Only the Log type is dropped; warnings and errors pass in every build, and plain logs pass
  // outside development builds.
  if (message.type == engine::LogType::Log && engine::Application::IsDevelopmentBuild()) return;
  Forward()->Handle(message, context);
}

void FilteringLogHandler::LogException(const engine::LogMessage& message,
                                       const engine::Object* context) {
  Forward()->Handle(message, context);
}

void FilteringLogHandler::Reset() {
  // Uses GetState rather than Initialised, so resetting a filter that was never used does not
  // create one.
  State& state = GetState();
  // Only take ourselves out when still installed; the engine's own reset restores its default.
  if (state.instance != nullptr && engine::Debug::CurrentLogHandler() == state.instance) {
    engine::Debug::SetLogHandler(state.defaultHandler);
  }
  state = State{};
}

}  // namespace gamecore
