// A log handler that can stand in for the engine's current one to drop plain log messages in
// development builds; everything else goes on to the handler that was current when this class
// was first used. Nothing installs it by default.
#pragma once

#include <memory>

#include "engine/core/log.h"

namespace gamecore {

class FilteringLogHandler : public engine::LogHandler {
 public:
  // The handler current at first use, and the one filtering handler.
  static std::shared_ptr<engine::LogHandler> DefaultHandler();
  static std::shared_ptr<FilteringLogHandler> Instance();

  // Puts Instance in place of the engine's handler.
  static void Install();
  // Puts DefaultHandler back.
  static void Restore();

  void Handle(const engine::LogMessage& message, const engine::Object* context) override;
  // Drops a plain log in a development build; forwards anything else unchanged.
  void LogFormat(const engine::LogMessage& message, const engine::Object* context);
  void LogException(const engine::LogMessage& message, const engine::Object* context);

  static void Reset();

 private:
  struct State {
    bool initialised = false;
    std::shared_ptr<engine::LogHandler> defaultHandler;
    std::shared_ptr<FilteringLogHandler> instance;
  };
  static State& Initialised();
  static State& GetState();
  static const std::shared_ptr<engine::LogHandler>& Forward();
};

}  // namespace gamecore
