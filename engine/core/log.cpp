// The engine's log.
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/thread_check.h"

namespace engine {
namespace {

// The mutex guards handler and printer. defaultHandler must stay declared before handler, which is
// initialised from it.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<LogHandler> defaultHandler = std::make_shared<DefaultLogHandler>();
  std::shared_ptr<LogHandler> handler = defaultHandler;
  Debug::Printer printer;
};

LogState& State() {
  static LogState state;
  return state;
}

// A frame holds either a hook with its object or a ready text; a null object tells
// LogContext::Current to use the text.
struct ContextFrame {
  const char* hook = nullptr;
  const Object* object = nullptr;
  std::string text;
};
thread_local std::vector<ContextFrame> contextFrames;

thread_local bool dispatching = false;

void DefaultPrint(const LogMessage& message) {
  FILE* out = (message.type == LogType::Log) ? stdout : stderr;
  std::fprintf(out, "%s: %s\n", LogTypeName(message.type), message.message.c_str());
  std::fflush(out);
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

// Prints first, so the line is out even when a listener throws. The dispatching flag is cleared on
// both ways out; left set, it would keep this thread's later messages from the stream.
void DefaultLogHandler::Handle(const LogMessage& message, const Object*) {
  Debug::Print(message);
  // Stream listeners run on the main thread only, and a listener that logs is printed but not
  // fed back into the stream.
  if (!IsMainThread() || dispatching) return;
  dispatching = true;
  try {
    Application::LogMessageReceived().Raise(message.message, message.stackTrace, message.type);
  } catch (...) {
    dispatching = false;
    // Printed directly instead of logged, so a failing listener does not send a new message
    // through the handler.
    Debug::Print(LogMessage{"log listener failed: " + DescribeException(std::current_exception()),
                            {}, LogType::Exception});
    return;
  }
  dispatching = false;
}

void Debug::Log(std::string_view message, const Object* context) {
  LogMessageOfType(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
  LogMessageOfType(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
  LogMessageOfType(LogType::Error, message, context);
}
void Debug::LogAssertion(std::string_view message, const Object* context) {
  LogMessageOfType(LogType::Assert, message, context);
}
void Debug::LogException(const std::exception& error, const Object* context) {
  // typeid on the reference gives the thrown object's real class, not std::exception.
  LogMessageOfType(LogType::Exception, DemangleTypeName(typeid(error).name()) + ": " + error.what(),
                   context);
}
void Debug::LogException(std::exception_ptr error, const Object* context) {
  LogMessageOfType(LogType::Exception, DescribeException(error), context);
}

void Debug::LogMessageOfType(LogType type, std::string_view message, const Object* context) {
  // The context text is built here, on the logging thread, because the frames are kept per thread.
  LogMessage entry{std::string(message), LogContext::Current(), type};
  std::shared_ptr<LogHandler> handler;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The handler is copied under the lock and called after it is released. A handler that logs or
    // swaps the handler would otherwise lock the same non-recursive mutex twice, and the copy
    // keeps it alive if it is replaced meanwhile.
    handler = state.handler;
  }
  if (handler) handler->Handle(entry, context);
}

std::shared_ptr<LogHandler> Debug::SetLogHandler(std::shared_ptr<LogHandler> handler) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto previous = state.handler;
  // Passing null brings back the default handler, so handler is never left empty.
  state.handler = handler ? std::move(handler) : state.defaultHandler;
  return previous;
}

std::shared_ptr<LogHandler> Debug::CurrentLogHandler() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.handler;
}

// Needs no lock, because defaultHandler is not reassigned after LogState is built.
std::shared_ptr<LogHandler> Debug::DefaultHandler() { return State().defaultHandler; }

void Debug::SetPrinter(Printer printer) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.printer = std::move(printer);
}

void Debug::Print(const LogMessage& message) {
  // Copied out and called without the lock, as with the handler, so a printer may itself log or
  // set another printer.
  Printer printer;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    printer = state.printer;
  }
  if (printer) {
    printer(message);
  } else {
    DefaultPrint(message);
  }
}

void Debug::Reset() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.handler = state.defaultHandler;
  state.printer = nullptr;
}

LogContext::LogContext(std::string frame) {
  contextFrames.push_back(ContextFrame{nullptr, nullptr, std::move(frame)});
}
LogContext::LogContext(const char* hook, const Object* object) {
  // Only the pointers are stored, so the hook text and the object must outlive this frame.
  contextFrames.push_back(ContextFrame{hook, object, {}});
}
// Removes the newest frame whichever it is, so contexts must end in reverse order on the thread
// that made them; scoped locals do this.
LogContext::~LogContext() { contextFrames.pop_back(); }

std::string LogContext::Current() {
  std::string text;
  // Walks from the newest frame to the oldest, one line each, such as "Update of /Board/Tile 3
  // (HexTile)". The driver's hook is added last, below the frames.
  for (auto it = contextFrames.rbegin(); it != contextFrames.rend(); ++it) {
    if (it->object != nullptr) {
      text += it->hook;
      text += " of ";
      text += it->object->DescribeForLog();
    } else {
      text += it->text;
    }
    text += '\n';
  }
  // The driver's frame belongs to the main thread: another thread must not even read it.
  const DriverFrame::State& driver = DriverFrame::current;
  if (IsMainThread() && driver.object != nullptr) {
    text += driver.hook;
    text += " of ";
    text += driver.object->DescribeForLog();
    text += '\n';
  }
  return text;
}

DriverFrame::State DriverFrame::current;

std::string DescribeException(std::exception_ptr error) {
  if (!error) return "unknown exception";
  // Rethrowing is the way to reach the object behind an exception_ptr. Anything not derived from
  // std::exception gets the fixed text.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return DemangleTypeName(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine
