// Play-time reports and the final quit.
#include "gamecore/platform/session_reporter.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/online_service_names.h"

namespace gamecore {

// Reports play time through a coroutine and ends the game through ConfirmQuit. Start sets the time
// base, and a report that begins moves it forward. ReportInFlight keeps two reports from
// overlapping, while quitPending_ carries a quit request over to the report already running.
SessionReporter* SessionReporter::Instance() { return engine::SceneInstance<SessionReporter>::Get(); }

void SessionReporter::Awake() {
  engine::SceneInstance<SessionReporter>::Claim(this);
  QuitConfirmed = false;
}

void SessionReporter::Start() { LastReportTime = static_cast<float>(engine::Time::UnscaledTime()); }

void SessionReporter::OnDestroy() { engine::SceneInstance<SessionReporter>::Release(this); }

void SessionReporter::Reset() { engine::SceneInstance<SessionReporter>::Reset(); }

void SessionReporter::Report(bool quitAfter) { StartCoroutine(ReportRoutine(quitAfter)); }

engine::Coroutine SessionReporter::ReportRoutine(bool quitAfter) {
  // A second report is dropped without sending; its seconds stay counted, since LastReportTime is
  // untouched.
  if (ReportInFlight) {
    if (quitAfter) quitPending_ = true;
    co_return;
  }
  ReportInFlight = true;
  // The cast cuts the fraction: 61.9 elapsed seconds are sent as 61.
  const auto seconds =
      static_cast<std::int32_t>(static_cast<float>(engine::Time::UnscaledTime()) - LastReportTime);
  // Moved before the wait, so time spent sending belongs to the next report.
  LastReportTime = static_cast<float>(engine::Time::UnscaledTime());

  GameServerBody body;
  body.Number("seconds", seconds).Text("playFabId", BackendSession::GetInstance().PlayFabId.value_or(""));
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(online_names::kReportPath, body.Encode(), answer);
  co_await send;
  const long code = answer->code;
  ConnectionLostNotice::ApplyRule(code);
  if (SettingsFile* settings = SettingsFile::Instance()) settings->SaveSettings();
  ReportInFlight = false;
  // quitPending_ is read after the wait because it may have been set meanwhile. The answer code is
  // not tested, so an error code does not stop the quit.
  if (quitAfter || quitPending_) ConfirmQuit();
}

void SessionReporter::ConfirmQuit() {
  quitPending_ = false;
  engine::Debug::Log(online_names::kReportQuitLogLine);
  // Set before Quit, so a quit handler reading the flag finds it true.
  QuitConfirmed = true;
  if (SettingsFile* settings = SettingsFile::Instance()) settings->Settings.Close();
  engine::Application::Quit(0);
}

}  // namespace gamecore
