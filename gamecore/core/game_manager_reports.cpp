// GameManager: the error reports. The bootstrapper hooks OnLogMessage into the engine's
// main-thread log stream at its wake; every distinct error, assertion and exception then goes to
// the report endpoint once per run, posted by a coroutine on the game manager (or, during boot,
// on the bootstrapper).
#include <array>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/coro/coroutine.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/http_requests.h"
#include "gamecore/input/input_state.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/widgets/version_label.h"

namespace gamecore {
namespace {

struct Replacement {
  std::string_view search;
  std::string_view replacement;
};

// CR LF goes before LF, so a Windows line break becomes one separator, as a Unix one does.
constexpr std::array<Replacement, 5> kEscapeChain{{
    {"\r\n", GameManager::kReportSeparator},
    {"\n", GameManager::kReportSeparator},
    {"\"", "'"},
    {"\\", "/"},
    {"\t", " "},
}};

// Texts that only say the network failed: nothing the game can mend, and a player without a
// connection would send them on every try.
constexpr std::array<std::string_view, 13> kIgnoredSubstrings{
    core_names::kUploadFailedPrefix,
    core_names::kFetchFailedPrefix,
    "Couldn't resolve host name",
    "Could not resolve host",
    "Couldn't connect to server",
    "Failed to connect to",
    "Timeout was reached",
    "Operation timed out",
    "Connection timed out",
    "Connection refused",
    "SSL connect error",
    "Failure when receiving data from the peer",
    "Failed sending data to the peer",
};

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    out.append(text, from, at - from);
    out.append(replacement);
    from = at + search.size();
  }
  if (from == 0) return;
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace

std::string& GameManager::ErrorReportUrl() {
  static std::string url = BuildSecrets::ErrorReportUrl();
  return url;
}

std::string GameManager::EscapeReportText(std::string text) {
  for (const Replacement& step : kEscapeChain) ReplaceAll(text, step.search, step.replacement);
  return text;
}

bool GameManager::IsIgnoredReport(const std::string& text) {
  for (std::string_view ignored : kIgnoredSubstrings) {
    if (text.find(ignored) != std::string::npos) return true;
  }
  return false;
}

void GameManager::OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Assert && type != engine::LogType::Exception) return;
  std::string text = EscapeReportText(message + kReportSeparator + stackTrace);
  if (IsIgnoredReport(text)) return;
  std::vector<std::string>& reported = Reports();
  for (const std::string& earlier : reported) {
    if (earlier == text) return;
  }
  reported.push_back(text);
  SendErrorReport(text);
}

void GameManager::SendErrorReport(const std::string& text) {
  std::string escaped = EscapeReportText(text);
  engine::Component* host = Instance();
  if (host == nullptr) host = Bootstrapper::Instance();
  if (host == nullptr) return;
  // No endpoint configured: the filtering above still ran, nothing goes out.
  if (ErrorReportUrl().empty()) return;
  host->StartCoroutine(CreateReportRoutine(std::move(escaped)));
}

engine::Coroutine GameManager::CreateReportRoutine(std::string text) {
  std::string version = VersionLabel::VersionText();
  if (version.empty()) version = engine::Application::Version();
  const AccountService* account = AccountService::Instance();
  nlohmann::ordered_json body;
  body["account"] = account != nullptr ? account->CustomId : -1;
  body["version"] = version;
  body["text"] = text;
  body["count"] = 1;
  auto handle = std::make_shared<HttpRequestHandle>();
  auto send = HttpRequests::Send(ErrorReportUrl(), body.dump(), handle);
  co_await send;
  handle->Dispose();
}

void GameManager::ReleaseHooks() {
  engine::Application::LogMessageReceived().Remove(&GameManager::OnLogMessage);
  quitSubscription_.Unsubscribe();
  navigationSubscription_.Unsubscribe();
  InputState::Shutdown();
}

void GameManager::Reset() {
  engine::SceneInstance<GameManager>::Reset();
  Reports().clear();
  ErrorReportUrl() = BuildSecrets::ErrorReportUrl();
}

}  // namespace gamecore
