// SessionReporter: sends the game server the whole seconds played since the previous report,
// and owns the last step of quitting: a report with quit-after saves the settings and quits
// for good once it has been sent. A quit-after report asked while another report is in flight
// is not lost: the quit steps run when that report ends.
#pragma once

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class SessionReporter : public engine::Component {
 public:
  static SessionReporter* Instance();

  // Unscaled engine time of the previous report.
  float LastReportTime = 0.0f;
  // The application may now quit (the game manager's quit handler reads it).
  bool QuitConfirmed = false;
  bool ReportInFlight = false;

  void Report(bool quitAfter);
  // The quit steps without a report.
  void ConfirmQuit();

  static void Reset();

 protected:
  void Awake() override;  // claims the instance
  void Start() override;  // records the start time
  void OnDestroy() override;

 private:
  engine::Coroutine ReportRoutine(bool quitAfter);

  // A quit-after report came while another report was in flight.
  bool quitPending_ = false;
};

}  // namespace gamecore
