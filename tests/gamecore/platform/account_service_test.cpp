// The account client against a scripted loopback server: results, the sign-in token that
// replaces the stored password, the request page, sign-out and the identity.
#include "gamecore/platform/account_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/game_object.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/string_cipher.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/keel_identity.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "sdk/keel/launcher_identity.h"
#include "sdk/playfab/playfab.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/gamecore/platform/steam_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;
namespace names = online_names;

// Checks what the account client sends, stores and shows, against a loopback server whose answers
// each test scripts by path. A test sets its answers with Reply, starts the settings store and the
// client with Start, runs a routine to its end and then reads the recorded requests, the local
// settings file and the fake platform's cloud copy. Start has to come before any use of account,
// and a settings text has to be given to it, since stored values are taken up at start. Handler
// and tests share the replies map under repliesMutex.
class AccountServiceTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    GameServerAddress::SetBase(server.Url(""));
    // Steam and typed sign-ins use the same path and are told apart by the text steamId in the
    // body, which lets a test refuse one and accept the other. A path without a scripted reply
    // gets 200 with an empty object, so follow-up requests succeed unless a test says otherwise.
    server.SetHandler([this](const LoopbackHttpServer::Request& request) {
      std::lock_guard<std::mutex> lock(repliesMutex);
      if (steamSignIn && request.path == names::kSignInPath && request.body.find("steamId") != std::string::npos) {
        return *steamSignIn;
      }
      const auto it = replies.find(request.path);
      return it != replies.end() ? it->second : LoopbackHttpServer::Answer(200, "{}");
    });
    // Registered by address: the backend belongs to the fixture, so TearDown has to reset
    // PlatformServices before the fixture goes.
    PlatformServices::Register(&backend);
    services = engine::GameObject::Create("services");
    dialog = content::BuildMessageDialog(services);
    services->AddComponent<GameManager>();
  }
  void TearDown() override {
    PlatformServices::Reset();
    RuntimeTest::TearDown();
    steam::Environment::Reset();
    twsdk_keel_reset();
  }
  void Reply(const std::string& path, int status, std::string body = "{}") {
    // Takes the handler's lock, so an answer can be changed while the server is running. A second
    // reply for a path replaces the first.
    std::lock_guard<std::mutex> lock(repliesMutex);
    replies[path] = LoopbackHttpServer::Answer(status, std::move(body));
  }
  // A settings store over the given local file text, then the account client.
  void Start(const std::string& settingsText = "") {
    // The file has to be there before the settings store is added, or its text would not be
    // loaded. An empty text writes no file, which gives a first start without stored values.
    if (!settingsText.empty()) {
      std::ofstream(SettingsPath()) << settingsText;
    }
    settings = services->AddComponent<SettingsFile>();
    // One frame for the store to load before the client is added, because the client takes its
    // name and its token or password from there as it starts.
    StepFrames(1);
    account = services->AddComponent<AccountService>();
    StepFrames(1);
  }
  std::string SettingsPath() const {
    return harness().DataFolder().string() + foundation_names::kSettingsFileName;
  }
  std::string LocalFile() const {
    std::ifstream in(SettingsPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads the text from the fake platform's map; empty when nothing was saved to the cloud under
  // that name.
  std::string CloudCopy() const {
    const auto it = backend.cloudTexts.find(foundation_names::kSettingsCloudName);
    return it == backend.cloudTexts.end() ? std::string() : it->second;
  }
  // Steps until this one routine has ended. The custom id and session requests that follow a
  // sign-in run on after it, so tests wait for those by request count.
  void Run(engine::Coroutine routine) {
    auto running = account->StartCoroutine(std::move(routine));
    ASSERT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
  }
  // In the order in which the requests reached the server, so a test can compare a whole sequence.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    return paths;
  }
  int CountOf(const std::string& path) const {
    int count = 0;
    for (const auto& r : server.Requests()) count += r.path == path ? 1 : 0;
    return count;
  }
  // An account page with a status widget, wired into the account client. Each is a panel on
  // an object of its own (a hidden panel hides its object).
  AccountStatusWidget* WireStatusWidget() {
    auto* page = engine::GameObject::Create("account-page")->AddComponent<AccountMenuPage>();
    auto* widgetObject = engine::GameObject::Create("status-widget");
    auto* widget = widgetObject->AddComponent<AccountStatusWidget>();
    widget->LinkButton = engine::GameObject::Create("link", widgetObject)->AddComponent<FormButton>();
    widget->UnlinkButton = engine::GameObject::Create("unlink", widgetObject)->AddComponent<FormButton>();
    page->StatusWidget = widget;
    account->AccountMenu = page;
    return widget;
  }
  // Which of the widget's link and unlink buttons show.
  static std::pair<bool, bool> LinkButtonsShown(const AccountStatusWidget* widget) {
    return {widget->LinkButton->GetGameObject().ActiveSelf(), widget->UnlinkButton->GetGameObject().ActiveSelf()};
  }
  // Dereferences the ticket, so Steam has to be started first. The Steam id is expected as text,
  // not as a number.
  nlohmann::json SteamBody(const SteamPlatform& steam) const {
    return {{"client", 16}, {"steamId", std::to_string(testing::kTestSteamId)}, {"ticket", *steam.TicketText}};
  }
  // Gives the body of the first request on the path; a later one on the same path has to be read
  // from Requests() directly. The result is a JSON null when there was none, which equals no
  // expected object.
  nlohmann::json BodyOf(const std::string& path) const {
    for (const auto& r : server.Requests()) {
      if (r.path == path) return nlohmann::json::parse(r.body);
    }
    return nullptr;
  }
  // Lets the const helpers reach the harness. Declaring it here would hide the base class's own
  // harness(), so the using line below brings that one back for non-const callers.
  const engine::testing::RuntimeHarness& harness() const { return const_cast<AccountServiceTest*>(this)->RuntimeTest::harness(); }
  using RuntimeTest::harness;

  LoopbackHttpServer server;
  std::mutex repliesMutex;
  std::map<std::string, LoopbackHttpServer::Reply> replies;
  // The answer to Steam sign-ins, when it differs from the sign-in path's.
  std::optional<LoopbackHttpServer::Reply> steamSignIn;
  testing::FakePlatformBackend backend;
  engine::GameObject* services = nullptr;
  MessageDialog* dialog = nullptr;
  SettingsFile* settings = nullptr;
  AccountService* account = nullptr;
};

// Only 200 counts as success; its neighbours 199 and 201 are unexpected. The codes from 501 up
// carry meanings of the game server's own, for instance 506 for a name already taken, and the gaps
// between them, such as 503 or 509, have to fall to Unexpected.
TEST(AccountServiceMapStatus, MapsEveryCode) {
  const std::pair<std::int64_t, ServerResult> cases[] = {
      {0, ServerResult::NoAnswer},         {200, ServerResult::Success},       {199, ServerResult::Unexpected},
      {-1, ServerResult::Unexpected},      {404, ServerResult::NotFound},      {501, ServerResult::InvalidContact},
      {502, ServerResult::ServerFault},    {503, ServerResult::Unexpected},    {504, ServerResult::Unexpected},
      {505, ServerResult::Unexpected},     {506, ServerResult::NameTaken},     {507, ServerResult::MissingField},
      {508, ServerResult::TooManyTries},   {509, ServerResult::Unexpected},    {510, ServerResult::Unexpected},
      {511, ServerResult::Result7},        {512, ServerResult::Unexpected},    {201, ServerResult::Unexpected},
  };
  for (const auto& [code, result] : cases) EXPECT_EQ(AccountService::MapStatus(code), result) << code;
}

TEST_F(AccountServiceTest, RegistrationSignsInKeepsOnlyTheTokenAndLogsInToTheBackEnd) {
  Start();
  // The token in this answer is what the client must keep from now on in place of the typed
  // password.
  Reply(names::kAccountPath, 200, R"({"token":"tok-1","expires":99})");
  Reply(names::kCustomIdPath, 200, R"({"customId":57})");
  account->AccountName = "Ann\"\\}&B";
  account->Password = "pa\"ss}\\&\r\nword";
  account->ContactText = "ann@example.org";
  account->OptIn = true;
  Run(account->RegisterRoutine());
  // The registration routine ends before its follow-ups do. Four requests are the registration,
  // the custom id, the session start and the session player; the two extra frames let the last
  // answer be handled.
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return server.RequestCount() >= 4; }));
  StepFrames(2);

  const auto registration = BodyOf(names::kAccountPath);
  EXPECT_EQ(registration["name"], "Ann\"\\}&B");
  EXPECT_EQ(registration["password"], "pa\"ss}\\&\r\nword");
  EXPECT_EQ(registration["optIn"], names::kOptInText);
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(account->Password, "tok-1");
  EXPECT_EQ(account->CustomId, 57);
  // The order matters as well as the set: the custom id is fetched right after the registration,
  // before the two session requests.
  EXPECT_EQ(Paths(), (std::vector<std::string>{names::kAccountPath, names::kCustomIdPath, names::kSessionStartedPath,
                                               names::kSessionPlayerPath}));
  // The identity after sign-in carries the token, never the typed password.
  EXPECT_EQ(BodyOf(names::kCustomIdPath)["password"], "tok-1");
  EXPECT_EQ(BodyOf(names::kSessionStartedPath)["identity"]["client"], AccountService::ClientNumber);
  EXPECT_EQ(BodyOf(names::kSessionPlayerPath)["version"], 5);
  // The back-end log-in uses the id from the scripted answer, 57, so it cannot have started before
  // that answer arrived.
  EXPECT_EQ(playfab::Service::Calls().front(), "LoginWithCustomID:57");
  EXPECT_TRUE(PlatformServices::IsSessionReady());

  // The settings are kept twice, as local file and as cloud copy. Both must hold the token and
  // neither the password.
  for (const std::string& text : {LocalFile(), CloudCopy()}) {
    EXPECT_EQ(text.find("pa\"ss"), std::string::npos) << text;
    EXPECT_NE(text.find("tok-1"), std::string::npos) << text;
  }
}

// The settings file keeps one value to a line, so a name with a line break would spill into the
// next entry. The client warns and stores nothing, but the request still carries the name
// unchanged and the sign-in counts.
TEST_F(AccountServiceTest, ANameWithALineBreakSignsInButIsNotRemembered) {
  Start();
  Reply(names::kSignInPath, 200, R"({"token":"tok-3"})");
  account->AccountName = "two\nlines";
  account->Password = "pw";
  ExpectLog(engine::LogType::Warning, "cannot be stored");
  Run(account->RefreshRoutine(true));
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(BodyOf(names::kSignInPath)["name"], "two\nlines");
  EXPECT_EQ(LocalFile().find("tok-3"), std::string::npos);
}

TEST_F(AccountServiceTest, AReportingSignInRefusedShowsItsMessageAQuietOneNothing) {
  Start();
  Reply(names::kSignInPath, 404);
  account->AccountName = "ann";
  account->Password = "wrong";
  // The argument says whether a refusal is reported. The quiet attempt comes first, while the
  // dialog has not yet been opened by anything, so its closed state says something about this
  // attempt.
  Run(account->RefreshRoutine(false));
  EXPECT_FALSE(dialog->IsOpen());
  Run(account->RefreshRoutine(true));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), names::kResult2Key);
  EXPECT_FALSE(account->SignedIn);
}

TEST_F(AccountServiceTest, SuccessOnTheRequestPageDoesNotSignIn) {
  Start();
  auto* page = engine::GameObject::Create("menu")->AddComponent<AccountMenuPage>();
  auto* requestPage = engine::GameObject::Create("request")->AddComponent<ScreenPanelBase>();
  page->RequestPage = requestPage;
  // The request page counts as current when it is the menu's child. The request goes to the same
  // path as a registration, and the default answer is 200, so the current page is what makes this
  // success show the done message instead of signing in.
  page->Child = requestPage;
  account->AccountMenu = page;
  account->RequestText = "ann@example.org";
  Run(account->FieldRequestRoutine());
  EXPECT_FALSE(account->SignedIn);
  EXPECT_EQ(dialog->messageText->GetText(), names::kRequestDoneKey);
  EXPECT_EQ(BodyOf(names::kAccountPath)["request"], "ann@example.org");
}

TEST_F(AccountServiceTest, RestartSignsInQuietlyWithTheStoredToken) {
  Start("[Account]\nName=ann\nToken=tok-9\nPassword=\n");
  // The token is held in the Password field, so a sign-in with a token sends the same request as
  // one with a typed password. Each accepted sign-in may bring a new token, here tok-10, which
  // replaces the stored one.
  EXPECT_EQ(account->Password, "tok-9");
  Reply(names::kSignInPath, 200, R"({"token":"tok-10"})");
  Run(account->RefreshRoutine(false));
  EXPECT_EQ(BodyOf(names::kSignInPath)["password"], "tok-9");
  EXPECT_TRUE(account->SignedIn);
  EXPECT_NE(LocalFile().find("tok-10"), std::string::npos);
}

TEST_F(AccountServiceTest, AnOlderStoredPasswordIsUsedOnceThenErasedFromTheLocalFile) {
  // Encrypted with the account name, as the client expects of an older file; the name has to match
  // the Name entry for the password to be readable.
  const std::string stored = StringCipher::EncryptText("old-secret", "ann");
  Start("[Account]\nName=ann\nPassword=" + stored + "\n");
  EXPECT_EQ(account->Password, "old-secret");
  Reply(names::kSignInPath, 200, R"({"token":"tok-2"})");
  Run(account->RefreshRoutine(false));
  EXPECT_EQ(BodyOf(names::kSignInPath)["password"], "old-secret");
  EXPECT_EQ(account->Password, "tok-2");
  // Searching for the encrypted text, not the plain one, shows that the old entry itself is gone,
  // from the file and from the cloud copy.
  EXPECT_EQ(LocalFile().find(stored), std::string::npos);
  EXPECT_EQ(CloudCopy().find(stored), std::string::npos);
}

// The old entry must not wait for a success to be removed: after a refusal there is no token to
// put in its place, and it is erased all the same.
TEST_F(AccountServiceTest, AnOlderPasswordIsErasedAfterARefusalToo) {
  const std::string stored = StringCipher::EncryptText("old-secret", "ann");
  Start("[Account]\nName=ann\nPassword=" + stored + "\n");
  Reply(names::kSignInPath, 404);
  Run(account->RefreshRoutine(false));
  EXPECT_EQ(LocalFile().find(stored), std::string::npos);
}

TEST_F(AccountServiceTest, SignOutEmptiesEveryStoredKeyAndSendsNothing) {
  Start("[Account]\nName=ann\nToken=tok-9\n");
  bool signedOut = false;
  auto listener = engine::Delegate<void()>::Lambda([&signedOut] { signedOut = true; });
  account->SignedOutEvent.Add(listener);
  account->CustomId = 12;
  account->SignOut();
  EXPECT_TRUE(signedOut);
  EXPECT_EQ(LocalFile().find("tok-9"), std::string::npos);
  EXPECT_EQ(LocalFile().find("ann"), std::string::npos);
  // Sign-out empties what is stored but leaves the custom id in memory. Code that waits for a new
  // id after another sign-in has to compare it with the old one.
  EXPECT_EQ(account->CustomId, 12);
  EXPECT_EQ(server.RequestCount(), 0u);
  // The listener refers to a local variable, while the client lives on until TearDown, so it has
  // to be taken off before the test returns.
  account->SignedOutEvent.Remove(listener);
}

// Name and password are filled in, but SignedIn is still false, and that alone keeps them out of
// the identity.
TEST_F(AccountServiceTest, ASignedOutIdentityCarriesOnlyTheClientNumbers) {
  Start();
  account->AccountName = "ann";
  account->Password = "pw";
  EXPECT_EQ(nlohmann::json::parse(AccountService::BuildIdentity()),
            nlohmann::json::parse(R"({"client":16,"version":5})"));
}

TEST_F(AccountServiceTest, AnUnexpectedAnswerIsAWarningNotAnError) {
  Start();
  // 503 is one of the codes that map to Unexpected. Such an answer is logged as a warning with the
  // common prefix; the player sees no dialog.
  Reply(names::kAccountPath, 503, "busy");
  ExpectLog(engine::LogType::Warning, names::kUnexpectedResultPrefix);
  Run(account->RegisterRoutine());
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(harness().CountLogs(engine::LogType::Error, "AccountService"), 0);
}

TEST_F(AccountServiceTest, NoAnswerShowsTheConnectionNoticeOnly) {
  Start();
  // Nothing listens on this port, so the connection fails and no status comes back. That leads to
  // the connection notice instead of a message for a server result.
  GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
  Run(account->RegisterRoutine());
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
  EXPECT_EQ(dialog->messageText->GetText(), names::kConnectionLostTextKey);
}

TEST_F(AccountServiceTest, SteamAcceptedSignsInWithoutSendingTheTypedAccount) {
  // A remembered account is loaded on purpose: with Steam accepted, the single sign-in request
  // must hold only the Steam fields, and the stored token must still be in the file afterwards.
  Start("[Account]\nName=ann\nToken=tok-9\n");
  const SteamPlatform* steam = testing::StartSteam(harness());
  ASSERT_TRUE(steam->TicketText.has_value());
  Reply(names::kCustomIdPath, 200, R"({"customId":57})");
  Run(account->RefreshRoutine(true));
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return CountOf(names::kCustomIdPath) == 1; }));
  EXPECT_EQ(CountOf(names::kSignInPath), 1);
  EXPECT_EQ(BodyOf(names::kSignInPath), SteamBody(*steam));
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  // Every later request names the Steam identity.
  EXPECT_EQ(BodyOf(names::kCustomIdPath),
            nlohmann::json({{"steamId", std::to_string(testing::kTestSteamId)}, {"ticket", *steam->TicketText},
                            {"client", 16}, {"version", 5}}));
  // The remembered account's token stays for a later sign-in without Steam.
  EXPECT_NE(LocalFile().find("tok-9"), std::string::npos);
}

TEST_F(AccountServiceTest, TheLauncherSignsInWithoutSteamAndNamesTheLaterRequests) {
  twsdk_keel_reset();
  // The launcher's answers are set before KeelIdentity is created, so that it finds them when it
  // starts. The name mixes a letter outside ASCII with a quote and a brace, to show that it
  // arrives in the request unchanged.
  twsdk_keel_set_answers(1, 77, "J\xC3\xBC \"}");
  engine::GameObject::Create("Keel")->AddComponent<KeelIdentity>();
  Start();
  ASSERT_TRUE(KeelIdentity::Instance()->IsInitialised());
  account->AccountName = "typed";
  account->Password = "pw";
  Run(account->RefreshRoutine(true));
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return CountOf(names::kCustomIdPath) == 1; }));
  EXPECT_EQ(CountOf(names::kSignInPath), 1);
  EXPECT_EQ(BodyOf(names::kSignInPath),
            nlohmann::json({{"client", 16}, {"userId", 77}, {"userName", "J\xC3\xBC \"}"}}));
  EXPECT_EQ(account->IdentityKind, IdentityKind::Launcher);
  // The custom id request has to name the launcher identity too, and not the typed account. Unlike
  // the Steam id, the user id is sent as a number.
  EXPECT_EQ(BodyOf(names::kCustomIdPath),
            nlohmann::json({{"userId", 77}, {"userName", "J\xC3\xBC \"}"}, {"client", 16}, {"version", 5}}));
}

TEST_F(AccountServiceTest, SteamRefusedFallsBackToTheTypedAccountWithItsSteamPart) {
  Start();
  testing::StartSteam(harness());
  // Refuses only bodies that contain steamId. The typed sign-in that follows names the Steam
  // account under the key steam instead, so it gets the path's normal answer.
  steamSignIn = LoopbackHttpServer::Answer(404);
  Reply(names::kSignInPath, 200, R"({"token":"tok-4"})");
  account->AccountName = "ann";
  account->Password = "pw";
  Run(account->RefreshRoutine(false));
  ASSERT_EQ(CountOf(names::kSignInPath), 2);
  // Both attempts use the same path, so BodyOf would give the Steam one; the typed request is the
  // second in the list.
  const auto typed = nlohmann::json::parse(server.Requests()[1].body);
  EXPECT_EQ(typed, nlohmann::json({{"name", "ann"}, {"password", "pw"},
                                   {"steam", std::to_string(testing::kTestSteamId)}}));
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(account->IdentityKind, IdentityKind::GameAccount);
  EXPECT_FALSE(dialog->IsOpen());  // the refused Steam sign-in is silent
}

TEST_F(AccountServiceTest, SteamLinkRunsOnceSetsTheSteamKindAndRefreshesTheWidget) {
  Start();
  const SteamPlatform* steam = testing::StartSteam(harness());
  AccountStatusWidget* widget = WireStatusWidget();
  Reply(names::kLinkPath, 200);
  account->AccountName = "ann \"}";
  account->Password = "tok-1";
  account->LinkSteam();
  // Waits on the client's own LinkRoutine, since LinkSteam starts it and returns without handing
  // anything back.
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !account->LinkRoutine.IsRunning(); }));
  EXPECT_EQ(BodyOf(names::kLinkPath),
            nlohmann::json({{"name", "ann \"}"}, {"password", "tok-1"}, {"client", 16},
                            {"steamId", std::to_string(testing::kTestSteamId)}, {"ticket", *steam->TicketText}}));
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  EXPECT_EQ(LinkButtonsShown(widget), std::make_pair(false, true));
  // The first link has ended by now, yet a second call only writes the log line. Having been
  // started once is enough to block it, so the request count stays at 1.
  ExpectLog(engine::LogType::Log, names::kLinkBusyLog);
  account->LinkSteam();
  StepFrames(2);
  EXPECT_EQ(CountOf(names::kLinkPath), 1);
}

TEST_F(AccountServiceTest, ALinkRefusedOrWithoutSteamLeavesTheKind) {
  Start();
  AccountStatusWidget* widget = WireStatusWidget();
  account->LinkSteam();  // no Steam: ends at once
  StepFrames(2);
  EXPECT_EQ(server.RequestCount(), 0u);
  testing::StartSteam(harness());
  Reply(names::kLinkPath, 404);
  // LinkSteam was already used up by the call without Steam above, so the refused request is run
  // through the routine beneath it. The kind passed in is the one to take on success, and after a
  // 404 it must not be taken.
  Run(account->AccountCallRoutine(names::kLinkPath, "{}", IdentityKind::Steam));
  EXPECT_EQ(account->IdentityKind, IdentityKind::GameAccount);
  EXPECT_EQ(LinkButtonsShown(widget), std::make_pair(true, false));
}

TEST_F(AccountServiceTest, AnUnlinkRefusedKeepsTheKindOnlyAnAcceptedOneClearsIt) {
  Start();
  const SteamPlatform* steam = testing::StartSteam(harness());
  AccountStatusWidget* widget = WireStatusWidget();
  // The kind is set by hand to begin from a linked account, without going through a link first.
  account->IdentityKind = IdentityKind::Steam;
  Reply(names::kUnlinkPath, 404);
  account->UnlinkSteam();
  ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !account->UnlinkRoutine.IsRunning(); }));
  EXPECT_EQ(BodyOf(names::kUnlinkPath), SteamBody(*steam));
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
  EXPECT_EQ(LinkButtonsShown(widget), std::make_pair(false, true));

  Reply(names::kUnlinkPath, 200);
  // Runs the routine directly because UnlinkSteam, like LinkSteam, does its work only on the first
  // call. With the answer changed to 200 the same body now clears the kind, and the widget goes
  // back to offering the link button.
  Run(account->ClearLinkRoutine(names::kUnlinkPath, SteamBody(*steam).dump()));
  EXPECT_EQ(account->IdentityKind, IdentityKind::GameAccount);
  EXPECT_EQ(LinkButtonsShown(widget), std::make_pair(true, false));
}

// The first call ends without a request because the kind is not Steam, but it still uses up the
// one run. The second call therefore sends nothing either, even though the kind has been set to
// Steam in between.
TEST_F(AccountServiceTest, AnUnlinkWithoutASteamLinkSendsNothingAndASecondCallOnlyLogs) {
  Start();
  account->UnlinkSteam();
  StepFrames(2);
  EXPECT_FALSE(account->UnlinkRoutine.IsRunning());
  ExpectLog(engine::LogType::Log, names::kUnlinkBusyLog);
  account->IdentityKind = IdentityKind::Steam;
  account->UnlinkSteam();
  StepFrames(2);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(account->IdentityKind, IdentityKind::Steam);
}

}  // namespace
}  // namespace gamecore
