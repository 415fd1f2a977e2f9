// The engine's log: typed messages, a replaceable handler, the main-thread message stream and
// the printer the player writes to.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

// Numbers are those the log stream carries.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogMessage {
  std::string message;
  // The engine's context when the message was logged: hook or coroutine, component type and
  // object path. There is no native backtrace.
  std::string stackTrace;
  LogType type = LogType::Log;
};

// Receives every message. Replace it with Debug::SetLogHandler and put the old one back later.
class LogHandler {
 public:
  virtual ~LogHandler() = default;
  virtual void Handle(const LogMessage& message, const Object* context) = 0;
};

// The default handler: prints through the printer and, on the main thread, raises the
// log-message stream (Application::LogMessageReceived).
class DefaultLogHandler : public LogHandler {
 public:
  void Handle(const LogMessage& message, const Object* context) override;
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogAssertion(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& error, const Object* context = nullptr);
  static void LogException(std::exception_ptr error, const Object* context = nullptr);
  static void LogMessageOfType(LogType type, std::string_view message, const Object* context);

  // Swaps the current handler; returns the previous one so it can be restored.
  static std::shared_ptr<LogHandler> SetLogHandler(std::shared_ptr<LogHandler> handler);
  static std::shared_ptr<LogHandler> CurrentLogHandler();
  static std::shared_ptr<LogHandler> DefaultHandler();

  // Where printed lines go ("Error: text"). Defaults to stderr for errors, stdout otherwise.
  using Printer = std::function<void(const LogMessage&)>;
  static void SetPrinter(Printer printer);
  static void Print(const LogMessage& message);

  // Restores the default handler and printer.
  static void Reset();
};

// The context stack shown as a message's stack-trace text. The lifecycle driver and the
// coroutine runner push a frame around each call they make.
class LogContext {
 public:
  explicit LogContext(std::string frame);
  // "<hook> of <object described>", built only when a message is logged, so the driver's
  // per-hook frames cost no string work.
  LogContext(const char* hook, const Object* object);
  ~LogContext();
  LogContext(const LogContext&) = delete;
  LogContext& operator=(const LogContext&) = delete;
  static std::string Current();
};

// The lifecycle driver's current hook on the main thread. Cheaper than a LogContext (no
// thread-local access, all inline), since it runs around every Update of every component.
class DriverFrame {
 public:
  DriverFrame(const char* hook, const Object* object) : previous_(current) { current = {hook, object}; }
  ~DriverFrame() { current = previous_; }
  DriverFrame(const DriverFrame&) = delete;
  DriverFrame& operator=(const DriverFrame&) = delete;

  // Main-thread only; read by LogContext::Current on the main thread.
  struct State {
    const char* hook = nullptr;
    const Object* object = nullptr;
  };
  static State current;

 private:
  State previous_;
};

// Text of the current exception (or of error) for logs: "Type: what".
std::string DescribeException(std::exception_ptr error);

}  // namespace engine
