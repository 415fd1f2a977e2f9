// The account client: sign-in, registration, the field request, the custom id and the result
// reactions.
#include "gamecore/platform/account_service.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/ini_document.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/string_cipher.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/keel_identity.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {

namespace names = online_names;

namespace {

// The Steam back-end when it is there and signed on.
SteamPlatform* ReadySteam() {
  SteamPlatform* steam = SteamPlatform::Instance();
  return steam != nullptr && steam->IsInitialised() ? steam : nullptr;
}

// The Steam id in decimal (the not-signed-on id without a back-end).
std::string SteamIdText() {
  const SteamPlatform* steam = SteamPlatform::Instance();
  // Without a back-end the text is "18446744073709551615", all 64 bits set, so the field is never
  // empty.
  return std::to_string(steam != nullptr ? steam->GetSteamId() : ~std::uint64_t{0});
}

// Empty both without a back-end and while the back-end holds no ticket.
std::string SteamTicketText() {
  const SteamPlatform* steam = SteamPlatform::Instance();
  return steam != nullptr && steam->TicketText ? *steam->TicketText : std::string();
}

}  // namespace

AccountService* AccountService::Instance() { return engine::SceneInstance<AccountService>::Get(); }

void AccountService::Reset() { engine::SceneInstance<AccountService>::Reset(); }

void AccountService::Awake() { LoadStoredAccount(); }

void AccountService::Start() { RegisterOnReady(); }

void AccountService::OnDestroy() { engine::SceneInstance<AccountService>::Release(this); }

// The instance is claimed before the settings are looked up, so Instance() works even when there
// is no settings file. A stored token wins over an older version's encrypted password.
void AccountService::LoadStoredAccount() {
  engine::SceneInstance<AccountService>::Claim(this);
  SettingsFile* settings = SettingsFile::Instance();
  if (settings == nullptr) return;
  IniDocument& document = settings->Settings;
  AccountName = document.GetString(names::kAccountSection, names::kAccountNameKey, "");
  const std::string token = document.GetString(names::kAccountSection, names::kTokenKey, "");
  if (!token.empty()) {
    // From here on Password may hold a typed password, a decrypted old one or a token; all are
    // sent in the same "password" field. A password entry found beside a token only sets the flag,
    // so that it gets erased later.
    Password = token;
    legacyPassword_ = document.HasKey(names::kAccountSection, names::kPasswordKey) &&
                      !document.GetString(names::kAccountSection, names::kPasswordKey, "").empty();
    return;
  }
  const std::string stored = document.GetString(names::kAccountSection, names::kPasswordKey, "");
  Password.clear();
  if (stored.empty()) return;
  // Set before decrypting, so an entry that cannot be read is still erased by the next successful
  // sign-in. In that case Password stays empty and the stored account is not tried.
  legacyPassword_ = true;
  try {
    // The account name is the second input of the decryption, so AccountName has to be loaded
    // first.
    Password = StringCipher::DecryptText(stored, AccountName);
  } catch (const std::exception&) {
    engine::Debug::LogWarning(names::kLegacyPasswordUnreadable);
  }
}

// Subscribes only while the platform services are not ready. Awake has loaded the stored account
// by then, so the quiet sign-in finds its name and password.
void AccountService::RegisterOnReady() {
  if (PlatformServices::IsReady()) return;
  readySubscription_ = PlatformServices::ReadyEvent().Subscribe(
      engine::Delegate<void()>::Member<&AccountService::SignInQuietly>(this));
}

// When the services are not ready, this connects first and then calls itself again. The callback
// holds a Ref instead of a bare pointer because the object may be destroyed before the connection
// is made; Register and SendFieldRequest follow the same pattern.
void AccountService::SignIn() {
  if (PlatformServices::IsReady()) {
    StartCoroutine(RefreshRoutine(true));
    return;
  }
  engine::Ref<AccountService> self(this);
  PlatformServices::Connect([self] {
    if (AccountService* service = self.Get()) service->SignIn();
  });
}

// Passing false means a refused stored account ends without a message; a success is handled just
// as for SignIn.
void AccountService::SignInQuietly() { StartCoroutine(RefreshRoutine(false)); }

// The account fields are read when the coroutine runs, which can be after a connection, so they
// must be set before this call and left alone until then.
void AccountService::Register() {
  if (PlatformServices::IsReady()) {
    StartCoroutine(RegisterRoutine());
    return;
  }
  engine::Ref<AccountService> self(this);
  PlatformServices::Connect([self] {
    if (AccountService* service = self.Get()) service->Register();
  });
}

void AccountService::SendFieldRequest() {
  if (PlatformServices::IsReady()) {
    StartCoroutine(FieldRequestRoutine());
    return;
  }
  engine::Ref<AccountService> self(this);
  PlatformServices::Connect([self] {
    if (AccountService* service = self.Get()) service->SendFieldRequest();
  });
}

// Only an exact 200 counts as success. Code 0 stands for no answer, and an unlisted code such as
// 204 becomes Unexpected, which HandleResult logs instead of showing. Code 506, for example,
// becomes NameTaken and ends as the message kResult3Key.
ServerResult AccountService::MapStatus(std::int64_t responseCode) {
  switch (responseCode) {
    case 0: return ServerResult::NoAnswer;
    case 200: return ServerResult::Success;
    case 404: return ServerResult::NotFound;
    case 501: return ServerResult::InvalidContact;
    case 502: return ServerResult::ServerFault;
    case 506: return ServerResult::NameTaken;
    case 507: return ServerResult::MissingField;
    case 508: return ServerResult::TooManyTries;
    case 511: return ServerResult::Result7;
    default: return ServerResult::Unexpected;
  }
}

// Builds what later requests send to say who is playing. The fields follow IdentityKind, but only
// while SignedIn is true, so both must be set before this is called. A signed-in game account
// gives name, password, client and version; a player who is not signed in gives just client and
// version.
GameServerBody AccountService::BuildIdentityBody() {
  GameServerBody identity;
  const AccountService* self = Instance();
  if (self != nullptr && self->SignedIn) {
    switch (self->IdentityKind) {
      case gamecore::IdentityKind::Steam:
        identity.Text("steamId", SteamIdText()).Text("ticket", SteamTicketText());
        break;
      case gamecore::IdentityKind::Launcher: {
        const KeelIdentity* keel = KeelIdentity::Instance();
        // Without a launcher identity the user id is -1 and the name empty, so both fields are
        // still present.
        identity.Number("userId", keel != nullptr ? keel->GetUserId() : -1)
            .Text("userName", keel != nullptr ? keel->GetUserName().value_or("") : std::string());
        break;
      }
      case gamecore::IdentityKind::GameAccount:
        identity.Text("name", self->AccountName).Text("password", self->Password);
        break;
    }
  }
  identity.Number("client", ClientNumber).Number("version", ProtocolVersion);
  return identity;
}

// Does not depend on SignedIn, so it can be used before a sign-in; unlinking sends the same body.
GameServerBody AccountService::SteamSignInBody() {
  GameServerBody body;
  body.Number("client", ClientNumber).Text("steamId", SteamIdText()).Text("ticket", SteamTicketText());
  return body;
}

GameServerBody AccountService::LauncherSignInBody() {
  const KeelIdentity* keel = KeelIdentity::Instance();
  GameServerBody body;
  body.Number("client", ClientNumber)
      .Number("userId", keel != nullptr ? keel->GetUserId() : -1)
      .Text("userName", keel != nullptr ? keel->GetUserName().value_or("") : std::string());
  return body;
}

// Carries the game account and the Steam identity together, since linking needs to name both sides
// in one request.
GameServerBody AccountService::LinkBody() const {
  GameServerBody body;
  body.Text("name", AccountName)
      .Text("password", Password)
      .Number("client", ClientNumber)
      .Text("steamId", SteamIdText())
      .Text("ticket", SteamTicketText());
  return body;
}

// Empty unless Steam is initialised, unlike SteamIdText, which then still gives a number.
std::string AccountService::SteamPart() { return ReadySteam() != nullptr ? SteamIdText() : std::string(); }

bool AccountService::IsSteamAvailable() { return ReadySteam() != nullptr; }

std::string AccountService::BuildIdentity() { return BuildIdentityBody().Encode(); }

bool AccountService::IsPlatformSignedIn() { return PlatformServices::IsSignedIn(); }

std::string AccountService::GetDisplayName() const {
  std::string name = PlatformServices::GetUserName(AccountName);
  if (name.empty()) name = Localization::Get(names::kDefaultDisplayNameKey);
  return name;
}

// HandleResult uses this text only in its warning about an unexpected result.
std::string AccountService::ResultText(const GameServerAnswer& answer) {
  return answer.text + names::kResultSeparator + answer.error + names::kResultSeparator + std::to_string(answer.code);
}

// Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
// object and ends as nullopt. A missing, non-string or empty token also gives nullopt, so callers
// never see an empty token.
std::optional<std::string> AccountService::TokenOf(const std::string& answerText) {
  const auto parsed = nlohmann::json::parse(answerText, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  const auto it = parsed.find(names::kTokenMember);
  if (it == parsed.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

// Tries Steam, then the launcher, then the stored game account, and stops at the first that signs
// in. The report flag matters only for the last: it decides whether a failure reaches
// HandleResult.
engine::Coroutine AccountService::RefreshRoutine(bool report) {
  if (!PlatformServices::IsSignedIn()) co_return;
  // An already signed-in player only gets a new back-end login; no sign-in request is sent.
  if (SignedIn) {
    BackendSession::GetInstance().Login();
    co_return;
  }
  if (IsSteamAvailable()) {
    auto steam = PlatformSignInRoutine(SteamSignInBody().Encode(), gamecore::IdentityKind::Steam);
    co_await steam;
    // The awaited routine returns no value. It sets IdentityKind only on success, and this test
    // reads the outcome from there.
    if (IdentityKind == gamecore::IdentityKind::Steam) co_return;
  }
  if (const KeelIdentity* keel = KeelIdentity::Instance(); keel != nullptr && keel->IsInitialised()) {
    auto launcher = PlatformSignInRoutine(LauncherSignInBody().Encode(), gamecore::IdentityKind::Launcher);
    co_await launcher;
    if (IdentityKind == gamecore::IdentityKind::Launcher) co_return;
  }
  // With no usable stored account there is nothing to send, so only the back-end login runs.
  if (AccountName.empty() || Password.empty()) {
    BackendSession::GetInstance().Login();
    co_return;
  }
  GameServerBody body;
  body.Text("name", AccountName).Text("password", Password).Text("steam", SteamPart());
  // The answer is shared with the request, which fills it while this coroutine is suspended; read
  // it only after the co_await.
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kSignInPath, body.Encode(), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  const ServerResult result = MapStatus(answer->code);
  // Must be stored before HandleResult, which takes the token from it and then clears it.
  lastAnswerText_ = answer->text;
  // Code 0 means the old password was never judged, so it is kept for another try; any other
  // failure erases it. A quiet refresh then ends here.
  if (result != ServerResult::Success) {
    // Answered: an older version's password has had its one try.
    if (answer->code != 0 && legacyPassword_) EraseLegacyPassword();
    if (!report) co_return;
  }
  HandleResult(result, ResultText(*answer));
}

// A failure returns without a message, so that RefreshRoutine can go on to the next way of signing
// in.
engine::Coroutine AccountService::PlatformSignInRoutine(std::string body, gamecore::IdentityKind kind) {
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kSignInPath, std::move(body), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  if (MapStatus(answer->code) != ServerResult::Success) co_return;
  // Set before HandleResult because the custom id request that follows builds its identity from
  // this kind.
  IdentityKind = kind;
  lastAnswerText_ = answer->text;
  HandleResult(ServerResult::Success, ResultText(*answer));
}

void AccountService::LinkSteam() {
  // A valid handle means a link was already started, so a second call is logged and dropped
  // instead of sending another request. UnlinkSteam guards its own handle the same way.
  if (LinkRoutine.IsValid()) {
    engine::Debug::Log(names::kLinkBusyLog);
    return;
  }
  LinkRoutine = StartCoroutine(LinkSteamRoutine());
}

void AccountService::UnlinkSteam() {
  if (UnlinkRoutine.IsValid()) {
    engine::Debug::Log(names::kUnlinkBusyLog);
    return;
  }
  UnlinkRoutine = StartCoroutine(UnlinkSteamRoutine());
}

engine::Coroutine AccountService::LinkSteamRoutine() {
  if (!IsSteamAvailable()) co_return;
  auto call = AccountCallRoutine(names::kLinkPath, LinkBody().Encode(), gamecore::IdentityKind::Steam);
  co_await call;
}

// Does nothing unless Steam is the current identity, so a plain game account sends no unlink
// request.
engine::Coroutine AccountService::UnlinkSteamRoutine() {
  if (IdentityKind != gamecore::IdentityKind::Steam) co_return;
  auto call = ClearLinkRoutine(names::kUnlinkPath, SteamSignInBody().Encode());
  co_await call;
}

// The strings are taken by value because a coroutine can outlive its caller's temporaries;
// references to them could dangle after a suspension.
engine::Coroutine AccountService::AccountCallRoutine(std::string path, std::string body, gamecore::IdentityKind kind) {
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(std::move(path), std::move(body), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  if (MapStatus(answer->code) == ServerResult::Success) IdentityKind = kind;
  // Runs after a refusal too, so the widget is redrawn whatever the server answered.
  RefreshStatusWidget();
}

engine::Coroutine AccountService::ClearLinkRoutine(std::string path, std::string body) {
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(std::move(path), std::move(body), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  // Only an accepted unlink ends the link: a refusal or no answer leaves it as the server has it.
  if (MapStatus(answer->code) == ServerResult::Success) IdentityKind = gamecore::IdentityKind::GameAccount;
  RefreshStatusWidget();
}

void AccountService::RefreshStatusWidget() {
  AccountMenuPage* menu = AccountMenu.Get();
  if (menu == nullptr) return;
  if (AccountStatusWidget* widget = menu->StatusWidget.Get()) widget->Refresh();
}

// A success goes through HandleResult like a sign-in, so registering also signs the player in and
// stores any token in the answer. An unset OptIn is sent as an empty text, not left out.
engine::Coroutine AccountService::RegisterRoutine() {
  GameServerBody body;
  body.Text("name", AccountName)
      .Text("password", Password)
      .Text("contact", ContactText)
      .Text("optIn", OptIn ? names::kOptInText : "");
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kAccountPath, body.Encode(), answer);
  co_await send;
  lastAnswerText_ = answer->text;
  HandleResult(MapStatus(answer->code), ResultText(*answer));
}

// Posts to the same path as registration, but the body has just the request text.
engine::Coroutine AccountService::FieldRequestRoutine() {
  GameServerBody body;
  body.Text("request", RequestText);
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kAccountPath, body.Encode(), answer);
  co_await send;
  // Cleared so that HandleResult cannot take a token from an earlier answer.
  lastAnswerText_.clear();
  HandleResult(MapStatus(answer->code), ResultText(*answer));
}

void AccountService::ShowResultMessage(const char* key) {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("AccountService: no MessageDialog");
  dialog->Show(std::string(), Localization::Get(key), Localization::Get(MessageDialog::kOkLabelKey), std::string(),
               nullptr, nullptr, nullptr, 0);
}

// Every result ends in one of three ways. Success stores the account and starts the follow-up
// work, or on the request page only confirms the request. NoAnswer shows the connection notice and
// leaves SignedIn as it was. Anything else clears SignedIn, shows or logs the reason and still
// logs in to the back-end.
void AccountService::HandleResult(ServerResult result, const std::string& resultText) {
  const AccountMenuPage* menu = AccountMenu.Get();
  const bool onRequestPage = menu != nullptr && menu->IsRequestPageCurrent();
  const char* messageKey = nullptr;
  switch (result) {
    case ServerResult::Success: {
      // An accepted request is not a sign-in: nothing is stored and no SignedInEvent follows.
      if (onRequestPage) {
        SignedIn = false;
        ShowResultMessage(names::kRequestDoneKey);
        ConnectionLostNotice::GetInstance().Reset();
        return;
      }
      SignedIn = true;
      const auto token = TokenOf(lastAnswerText_);
      lastAnswerText_.clear();
      // The token replaces the typed password in memory, and later requests send it in the
      // password field.
      if (token) Password = *token;
      if (SettingsFile* settings = SettingsFile::Instance()) {
        IniDocument& document = settings->Settings;
        // An answer without a token (a platform sign-in) keeps the stored token of this account.
        std::string keptToken = token ? *token : std::string();
        if (!token) {
          const std::string stored = document.GetString(names::kAccountSection, names::kTokenKey, "");
          const std::string storedName = document.GetString(names::kAccountSection, names::kAccountNameKey, "");
          // The stored token is kept only if it is the one in Password and belongs to the same
          // name. If the player typed a password instead, the two differ and an empty token is
          // written, so one account's token is not saved under another's name.
          if (!stored.empty() && stored == Password && storedName == AccountName) keptToken = stored;
        }
        try {
          document.SetString(names::kAccountSection, names::kAccountNameKey, AccountName);
          document.SetString(names::kAccountSection, names::kTokenKey, keptToken);
        } catch (const std::invalid_argument&) {
          // A name the file cannot keep (a line break): signed in for this run only.
          engine::Debug::LogWarning(names::kNameNotStored);
          document.SetString(names::kAccountSection, names::kAccountNameKey, "");
          document.SetString(names::kAccountSection, names::kTokenKey, "");
        }
        // Outside the try block, so the old password entry is blanked even when the name could not
        // be stored.
        document.SetString(names::kAccountSection, names::kPasswordKey, "");
        settings->SaveSettings();
      }
      if (legacyPassword_) EraseLegacyPassword();
      // Started but not awaited: HandleResult returns while the custom id and achievements are
      // still being fetched.
      StartCoroutine(AfterSignInRoutine());
      ConnectionLostNotice::GetInstance().Reset();
      return;
    }
    case ServerResult::NoAnswer:
      ConnectionLostNotice::GetInstance().Show();
      return;
    case ServerResult::NotFound: messageKey = names::kResult2Key; break;
    case ServerResult::NameTaken: messageKey = names::kResult3Key; break;
    case ServerResult::TooManyTries: messageKey = names::kResult4Key; break;
    case ServerResult::InvalidContact: messageKey = names::kResult5Key; break;
    case ServerResult::MissingField: messageKey = names::kResult6Key; break;
    // The same server result has its own wording on the request page.
    case ServerResult::Result7: messageKey = onRequestPage ? names::kResult7RequestKey : names::kResult7Key; break;
    case ServerResult::ServerFault: messageKey = names::kResult8Key; break;
    default:
      break;
  }
  SignedIn = false;
  if (messageKey != nullptr) {
    ShowResultMessage(messageKey);
  } else {
    // A bad answer is worth a look but not an error report.
    engine::Debug::LogWarning(std::string(names::kUnexpectedResultPrefix) + resultText);
  }
  BackendSession::GetInstance().Login();
}

void AccountService::EraseLegacyPassword() {
  // Cleared first, so the erase is not repeated in this run even when there is no settings file.
  legacyPassword_ = false;
  SettingsFile* settings = SettingsFile::Instance();
  if (settings == nullptr) return;
  settings->Settings.SetString(names::kAccountSection, names::kPasswordKey, "");
  settings->SaveSettings();
  // A document that adopted its cloud copy no longer writes the local file: clear it there.
  const std::filesystem::path local =
      engine::Application::PersistentDataPath().string() + foundation_names::kSettingsFileName;
  // If the open document is the local file itself, the save above has already cleared it.
  if (settings->Settings.Path() && *settings->Settings.Path() == local) return;
  std::error_code error;
  if (!std::filesystem::exists(local, error)) return;
  IniDocument file;
  file.OpenFile(local);
  // The local file is rewritten only if it still holds a password.
  if (!file.GetString(names::kAccountSection, names::kPasswordKey, "").empty()) {
    file.SetString(names::kAccountSection, names::kPasswordKey, "");
    file.Save();
  }
  file.Close();
}

// Forgets the account both in the settings and in memory. The event is raised last, so listeners
// already see the signed-out state and the identity kind back at GameAccount.
void AccountService::SignOut() {
  SignedIn = false;
  if (SettingsFile* settings = SettingsFile::Instance()) {
    IniDocument& document = settings->Settings;
    document.SetString(names::kAccountSection, names::kAccountNameKey, "");
    document.SetString(names::kAccountSection, names::kPasswordKey, "");
    document.SetString(names::kAccountSection, names::kTokenKey, "");
    settings->SaveSettings();
  }
  AccountName.clear();
  Password.clear();
  IdentityKind = gamecore::IdentityKind::GameAccount;
  SignedOutEvent.Raise();
}

// The order matters to listeners: SignedInEvent comes only after the custom id fetch and the
// achievement sync have finished. A failed fetch does not stop it.
engine::Coroutine AccountService::AfterSignInRoutine() {
  auto fetch = FetchCustomIdRoutine();
  co_await fetch;
  if (AchievementManager* achievements = AchievementManager::Instance()) {
    auto sync = achievements->RunSyncRoutine();
    co_await sync;
  }
  SignedInEvent.Raise();
}

// Needs SignedIn and IdentityKind to be set, since the request body is the player's identity. Any
// answer that fails a check leaves CustomId unchanged and skips the back-end login.
engine::Coroutine AccountService::FetchCustomIdRoutine() {
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kCustomIdPath, BuildIdentity(), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  if (answer->code != 200) co_return;
  const auto parsed = nlohmann::json::parse(answer->text, nullptr, false);
  if (!parsed.is_object()) co_return;
  const auto it = parsed.find(names::kCustomIdMember);
  // Only a JSON integer passes: 12 is accepted, while "12" and 12.0 are not.
  if (it == parsed.end() || !it->is_number_integer()) co_return;
  const auto value = it->get<std::int64_t>();
  // Checked before narrowing: 2147483648, one above the 32-bit maximum, is refused instead of
  // turning into a negative id.
  if (value < INT32_MIN || value > INT32_MAX) co_return;
  CustomId = static_cast<std::int32_t>(value);
  // Logs in only once the new id is in CustomId.
  BackendSession::GetInstance().Login();
}

}  // namespace gamecore
