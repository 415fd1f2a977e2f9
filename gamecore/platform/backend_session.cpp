// The back-end session: log-in, links, the follow-up requests and the marked-level test.
#include "gamecore/platform/backend_session.h"

#include <algorithm>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

namespace names = online_names;

namespace {

// Clears the pump's runtime when that runtime's frame steps go away with it.
struct PumpMark {
  // Logs the signed-in player in to PlayFab under the custom id from the account server, then
  // reports the session to the game server. Login sends a request only when the account is signed
  // in and its custom id is not -1; an existing log-in is linked to that id instead of being
  // replaced. Answers arrive through a frame step that delivers PlayFab's callbacks.
  // OnLoginSucceeded stores the player id and the context before it starts LoginRoutine and raises
  // LoggedIn, since the follow-up requests read them from the single shared instance.
  engine::Runtime* runtime;
  ~PumpMark();
};

engine::Runtime*& PumpedRuntime() {
  static engine::Runtime* runtime = nullptr;
  return runtime;
}

PumpMark::~PumpMark() {
  // Compares first, so that the end of an older runtime does not clear the entry of a newer one.
  if (PumpedRuntime() == runtime) PumpedRuntime() = nullptr;
}

}  // namespace

BackendSession& BackendSession::GetInstance() {
  static BackendSession instance;
  return instance;
}

engine::Event<>& BackendSession::LoggedIn() {
  static engine::Event<> event("BackendSession::LoggedIn");
  return event;
}

void BackendSession::EnsureCallbackPump() {
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  if (runtime == nullptr || PumpedRuntime() == runtime) return;
  PumpedRuntime() = runtime;
  auto mark = std::make_shared<PumpMark>(PumpMark{runtime});
  runtime->AddFrameStep(engine::FramePhase::Input, [mark] { playfab::Client::DeliverCallbacks(); });
}

void BackendSession::Login() {
  AccountService* account = AccountService::Instance();
  if (account == nullptr) throw engine::MissingReferenceError("BackendSession: no AccountService");
  // Runs before any request goes out, so that a frame step is there to deliver the answer.
  EnsureCallbackPump();
  const std::int32_t customId = account->GetCustomId();
  if (IsLoggedIn()) {
    // Linking -1 would tie every signed-in player without a custom id to one another.
    if (!account->SignedIn || customId == -1) return;
    playfab::LinkCustomIdRequest request;
    request.authenticationContext = AuthContext;
    request.customId = std::to_string(customId);
    // Moves the custom id to this player even if it is linked to another one; without it such a
    // link would be refused.
    request.forceLink = true;
    // No handlers are passed, so a failed link goes unnoticed here and the existing log-in carries
    // on.
    playfab::Client::LinkCustomID(request, nullptr, nullptr);
    return;
  }
  // Without a sign-in or a custom id nothing is sent and no handler runs, so Login has to be
  // called again once both are there.
  if (account->SignedIn && customId != -1) {
    playfab::LoginWithCustomIdRequest request;
    request.titleId = playfab::Settings::TitleId();
    // The first log-in with a new custom id creates the player instead of failing.
    request.createAccount = true;
    request.customId = std::to_string(customId);
    playfab::Client::LoginWithCustomID(
        request, [](const playfab::LoginResult& result) { GetInstance().OnLoginSucceeded(result); },
        [](const playfab::Error& error) { GetInstance().OnLoginFailed(error); });
  }
}

void BackendSession::OnLoginSucceeded(const playfab::LoginResult& result) {
  if (result.method == playfab::LoginResult::Method::CustomId) {
    AccountService* account = AccountService::Instance();
    if (account != nullptr && !account->AccountName.empty()) {
      playfab::UpdateDisplayNameRequest request;
      // Takes the context from the result because AuthContext is not set until further down. The
      // name is sent only for a log-in by custom id with a non-empty account name, and its outcome
      // is not awaited.
      request.authenticationContext = result.authenticationContext;
      request.displayName = account->AccountName;
      playfab::Client::UpdateUserTitleDisplayName(request, nullptr, nullptr);
    }
  }
  PlayFabId = result.playFabId;
  AuthContext = result.authenticationContext;
  PlatformServices::SetSessionReady();
  GameManager* host = GameManager::Instance();
  if (host == nullptr) throw engine::MissingReferenceError("BackendSession: no GameManager");
  // The session is no component of its own, so the game manager hosts the routine. If it is
  // missing, the throw above comes after the id and context are stored but before LoggedIn is
  // raised.
  host->StartCoroutine(LoginRoutine());
  // Does not wait for the routine's requests, so a listener must not assume that the game server
  // has already answered them.
  LoggedIn().Raise();
}

void BackendSession::OnLoginFailed(const playfab::Error& error) {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("BackendSession: no MessageDialog");
  // The player sees a localised text, while the error's own message goes only into the report.
  dialog->ShowMessage(Localization::Get(names::kLoginFailedTitleKey), Localization::Get(names::kLoginFailedTextKey),
                      [] {});
  GameManager::SendErrorReport(error.message);
}

engine::Coroutine BackendSession::LoginRoutine() {
  {
    // The two requests run strictly one after the other: the second body is not built until the
    // first answer has arrived.
    GameServerBody body;
    body.Object("identity", AccountService::BuildIdentityBody())
        .Number("step", 1)
        .Text("playFabId", GetInstance().PlayFabId.value_or(""));
    auto answer = std::make_shared<GameServerAnswer>();
    auto send = GameServerRequest::Post(names::kSessionStartedPath, body.Encode(), answer);
    co_await send;
    ConnectionLostNotice::ApplyRule(answer->code);
  }
  std::string displayName;
  if (AccountService* account = AccountService::Instance()) displayName = account->GetDisplayName();
  GameServerBody body;
  // The player id is read again here, so a Reset during the first request makes this body carry an
  // empty id.
  body.Object("identity", AccountService::BuildIdentityBody())
      .Text("playFabId", GetInstance().PlayFabId.value_or(""))
      .Number("version", AccountService::ProtocolVersion)
      .Text("displayName", TextStyling::EscapeText(displayName))
      .Text("steam", "");
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kSessionPlayerPath, body.Encode(), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
}

// Only the last argument counts: the id must equal an entry of the marked levels exactly. The
// other three are ignored, and without progress data the answer is false.
bool BackendSession::ProgressListContains(std::int32_t, const std::string&, std::int64_t, const std::string& id) {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr) return false;
  const auto& list = store->Data.markedLevels;
  return std::find(list.begin(), list.end(), id) != list.end();
}

void BackendSession::Reset() {
  // Clears the stored player id and context only; listeners of LoggedIn stay subscribed.
  GetInstance().PlayFabId.reset();
  GetInstance().AuthContext.reset();
}

}  // namespace gamecore
