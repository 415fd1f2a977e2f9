// SteamPlatform: the start in each Steam mode, sign-on and ticket, achievements, statistics,
// the facade's slots and the worker's end.
#include "gamecore/platform/steam_platform.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <limits>
#include <mutex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "gamecore/platform/platform_services.h"
#include "sdk/steam/auth_ticket.h"
#include "tests/gamecore/platform/steam_platform_fixture.h"

namespace gamecore {
namespace {

using testing::SteamPlatformFixture;
using SteamPlatformTest = SteamPlatformFixture;

// Takes the component through its life on a simulated client: start, sign-on, achievements and
// statistics, shutdown, and the worker's last work on destruction. A test sets its options first,
// because Make configures the environment with them, then steps frames so that the component
// starts and signs on. The checks compare the component's own answers, those of the
// PlatformServices facade and the client's call log. Component and facade are asked separately
// because they can differ: a back-end is registered once it has started, even while its user is
// not logged on.
TEST_F(SteamPlatformTest, WithoutSteamTheComponentStaysOutOfTheFacade) {
  for (steam::Mode mode : {steam::Mode::LibraryMissing, steam::Mode::NotRunning}) {
    SCOPED_TRACE(static_cast<int>(mode));
    steam::Options options = RunningUser();
    options.mode = mode;
    // Set so that the false answers below come from Steam being absent and not from the options.
    options.steamDeck = true;
    Make(options);
    StepFrames(2);
    EXPECT_FALSE(platform->GetGameObject().ActiveSelf());
    EXPECT_EQ(SteamPlatform::Instance(), nullptr);
    EXPECT_TRUE(PlatformServices::GetRegistry().backEnds.empty());
    // The facade's no-back-end answers (the Steam back-end would say true here).
    EXPECT_FALSE(PlatformServices::IsStandardConfirmLayout());
    EXPECT_FALSE(SteamPlatform::IsRunningOnSteamDeck());
    // The largest 64-bit value is the answer for "no user id"; 0 is not used for that.
    EXPECT_EQ(platform->GetSteamId(), std::numeric_limits<std::uint64_t>::max());
  }
  // A missing library or a Steam that is not running is an ordinary case, so neither may log an
  // error.
  EXPECT_EQ(harness().CountLogs(engine::LogType::Error, ""), 0);
}

TEST_F(SteamPlatformTest, AUserWhoNeverLogsOnGetsNotReadyAnswersWhileTheBackEndReportsReady) {
  steam::Options options = RunningUser();
  options.logOnAtDispatch = -1;
  options.steamDeck = true;
  Make(options);
  StepFrames(5);
  ASSERT_EQ(SteamPlatform::Instance(), platform);
  EXPECT_FALSE(platform->IsInitialised());
  EXPECT_EQ(platform->GetSteamId(), 18446744073709551615ULL);
  EXPECT_EQ(platform->GetUserName(), "");
  EXPECT_FALSE(SteamPlatform::IsRunningOnSteamDeck());
  EXPECT_FALSE(platform->IsAchievementUnlocked(1));
  EXPECT_FALSE(platform->UnlockAchievement(1));
  // The facade reports on the registered back-end, not on the log-on, so these are true although
  // IsInitialised on the component is false. Calls that need the user still fail, as the refused
  // unlock shows.
  EXPECT_TRUE(PlatformServices::IsReady());
  EXPECT_TRUE(PlatformServices::IsInitialised());
  EXPECT_TRUE(PlatformServices::IsSignedIn());
  EXPECT_TRUE(PlatformServices::IsStandardConfirmLayout());
  EXPECT_FALSE(PlatformServices::UnlockAchievement(1));
  EXPECT_EQ(PlatformServices::GetUserName("fallback"), "fallback");
  // Before sign-on a statistic is discarded without a client call.
  platform->SetStat("tiles", 3);
  EXPECT_EQ(Steam().CallCount("SetStatInt32:tiles:3"), 0);
  EXPECT_EQ(Steam().CallCount("GetAuthSessionTicket"), 0);
}

TEST_F(SteamPlatformTest, SignsOnOnceAtTheFrameTheUserLogsOn) {
  steam::Options options = RunningUser();
  // Each frame dispatches once, so 3 means the third frame: after two frames the component is not
  // initialised, after one more it is.
  options.logOnAtDispatch = 3;
  options.steamDeck = true;
  Make(options);
  StepFrames(2);
  EXPECT_FALSE(platform->IsInitialised());
  EXPECT_FALSE(platform->TicketText.has_value());
  StepFrames(1);
  EXPECT_TRUE(platform->IsInitialised());
  // Extra frames after sign-on: if the step ran again, the counts below would be 2 or more instead
  // of 1.
  StepFrames(3);
  EXPECT_EQ(Steam().CallCount(std::string("SetRichPresence:") + SteamPlatform::kRichPresenceKey + "=" +
                              SteamPlatform::kRichPresenceValue),
            1);
  EXPECT_EQ(Steam().CallCount("GetAuthSessionTicket"), 1);
  EXPECT_EQ(Steam().CallCount("SubscribeLobbyEntered"), 1);
  EXPECT_EQ(Steam().CallCount("SubscribeLobbyJoinRequested"), 1);

  ASSERT_TRUE(platform->AuthTicket.has_value());
  ASSERT_TRUE(platform->TicketText.has_value());
  // The ticket text is lower-case hexadecimal, two characters per byte, so a ticket of 4 bytes
  // would give 8 characters.
  EXPECT_EQ(platform->TicketText->size(), 2 * platform->AuthTicket->bytes.size());
  EXPECT_EQ(platform->TicketText->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(steam::TicketCheck::IsValid(options.folder, options.steamId, *platform->TicketText));
  EXPECT_EQ(platform->GetSteamId(), options.steamId);
  EXPECT_EQ(platform->GetUserName(), "Ünal");
  EXPECT_EQ(PlatformServices::GetUserName("fallback"), "Ünal");
  EXPECT_TRUE(SteamPlatform::IsRunningOnSteamDeck());
  EXPECT_TRUE(PlatformServices::IsHandheld());
}

TEST_F(SteamPlatformTest, NoTicketLogsOneErrorAndLeavesTheTextNone) {
  steam::Options options = RunningUser();
  // A missing ticket is logged once but does not stop the sign-on: the component is initialised
  // all the same, and TicketText stays without a value.
  options.issuesTickets = false;
  ExpectLog(engine::LogType::Error, SteamPlatform::kNoTicketError, 1);
  Make(options);
  StepFrames(3);
  EXPECT_TRUE(platform->IsInitialised());
  EXPECT_FALSE(platform->TicketText.has_value());
}

TEST_F(SteamPlatformTest, AFailedSignOnLogsDeactivatesAndStaysInitialised) {
  steam::Options options = RunningUser();
  // Log-on comes with the second frame. The first one starts the component, which leaves the gap
  // in which the ticket error can be set before sign-on asks for a ticket.
  options.logOnAtDispatch = 2;
  Make(options);
  StepFrames(1);
  // The ticket call fails inside the sign-on step.
  Steam().SetTicketError(true);
  ExpectLog(engine::LogType::Error, "sign-on step failed", 1);
  StepFrames(1);
  // Initialised remains set after the failure, so it does not tell whether the object is still
  // active.
  EXPECT_TRUE(platform->Initialised.load());
  EXPECT_FALSE(platform->GetGameObject().ActiveSelf());
  EXPECT_EQ(SteamPlatform::Instance(), platform);
  // Registered still: the facade asks it, and a read it could never deliver is refused.
  EXPECT_TRUE(PlatformServices::IsStandardConfirmLayout());
  std::optional<std::string> text;
  EXPECT_FALSE(PlatformServices::ReadCloudText("settings.ini", [&](const std::optional<std::string>& t) { text = t; }));
  // The callback has already run when the refused call returns: text would still be nullopt
  // otherwise. Callers therefore get an answer as well as the false result.
  EXPECT_EQ(text, std::optional<std::string>(""));
}

TEST_F(SteamPlatformTest, AchievementNamesOnSteam) {
  // Id 0 has a name of its own; the others use their plain decimal digits without padding, so 7
  // becomes "7".
  EXPECT_EQ(SteamPlatform::AchievementApiName(0), SteamPlatform::kAchievementZeroName);
  EXPECT_EQ(SteamPlatform::AchievementApiName(7), "7");
  EXPECT_EQ(SteamPlatform::AchievementApiName(12), "12");
}

TEST_F(SteamPlatformTest, UnlockAnswersWhatSteamDid) {
  MakeSignedOn();
  // Already unlocked: true, nothing set.
  ASSERT_TRUE(Steam().SetAchievement("5"));
  EXPECT_TRUE(platform->IsAchievementUnlocked(5));
  EXPECT_TRUE(platform->UnlockAchievement(5));
  // The one recorded call is the test's own from above, so unlocking again added none.
  EXPECT_EQ(Steam().CallCount("SetAchievement:5"), 1);
  // Unknown name: the set fails, so false.
  EXPECT_FALSE(platform->IsAchievementUnlocked(99));
  EXPECT_FALSE(platform->UnlockAchievement(99));
  // Refused by Steam: false, so the game shows its own pop-up.
  Steam().SetRefuseAchievements(true);
  EXPECT_FALSE(platform->UnlockAchievement(3));
  EXPECT_FALSE(PlatformServices::UnlockAchievement(3));
  Steam().SetRefuseAchievements(false);
  // Set and stored: true, and a new client of the same user sees it.
  EXPECT_TRUE(PlatformServices::UnlockAchievement(0));
  EXPECT_TRUE(PlatformServices::IsAchievementUnlocked(0));
  std::shared_ptr<steam::Client> again = steam::Client::Create(kAppId, RunningUser());
  bool achieved = false;
  EXPECT_TRUE(again->GetAchievement(SteamPlatform::kAchievementZeroName, &achieved));
  EXPECT_TRUE(achieved);
}

TEST_F(SteamPlatformTest, StatisticsAreSetAndStored) {
  MakeSignedOn();
  PlatformServices::SetStat("tiles_placed", 41);
  // Setting and storing both happen within the SetStat call; no frame is stepped before these
  // checks.
  EXPECT_EQ(Steam().CallCount("SetStatInt32:tiles_placed:41"), 1);
  EXPECT_EQ(Steam().CallCount("StoreStats"), 1);
  // A second client reads the 41 back, which shows that the value was stored and not just held by
  // the first client.
  EXPECT_EQ(steam::Client::Create(kAppId, RunningUser())->GetStatInt32("tiles_placed"), 41);
}

TEST_F(SteamPlatformTest, OverlayPageCarriesTheAppId) {
  MakeSignedOn();
  platform->OpenOverlayWebPage();
  // The expected text spells out kAppId, so the two must change together.
  EXPECT_EQ(Steam().CallCount("ActivateGameOverlayToWebPage:https://tarnwell.example/store/2455110:0"), 1);
}

TEST_F(SteamPlatformTest, QuitShutsSteamDownOnlyAfterSignOn) {
  steam::Options options = RunningUser();
  options.logOnAtDispatch = -1;
  Make(options);
  StepFrames(1);
  platform->Shutdown();
  // Without a sign-on, Shutdown leaves both the client and the worker's stop flag untouched.
  EXPECT_EQ(Steam().CallCount("Shutdown"), 0);
  EXPECT_FALSE(platform->StopRequested.load());

  // The first component goes before the second is made, since MakeSignedOn overwrites the platform
  // pointer that leads to it.
  engine::Runtime::Current().DestroyImmediate(&platform->GetGameObject());
  MakeSignedOn();
  platform->Shutdown();
  EXPECT_EQ(Steam().CallCount("Shutdown"), 1);
  EXPECT_EQ(Steam().CallCount("ShutdownApi"), 1);
  EXPECT_TRUE(platform->StopRequested.load());
  EXPECT_FALSE(platform->IsInitialised());
}

TEST_F(SteamPlatformTest, TheWorkerRunsItsQueueInOrderOnItsNamedThread) {
  steam::Options options = RunningUser();
  options.logOnAtDispatch = -1;
  Make(options);
  StepFrames(1);
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::string> threadNames;
  for (int i = 0; i < 4; ++i) {
    // The index is copied, as the loop variable is gone by the time the work runs. The other
    // locals are captured by reference, which holds only because the destruction below joins the
    // worker before they go out of scope; that join also lets the vectors be read without the
    // lock.
    platform->WorkerQueue.push([&, i] {
      char name[32] = {};
      pthread_getname_np(pthread_self(), name, sizeof(name));
      std::lock_guard lock(mutex);
      order.push_back(i);
      threadNames.emplace_back(name);
    });
  }
  // Never signed on: destroying the component still lets the queue run, then joins.
  engine::Runtime::Current().DestroyImmediate(&platform->GetGameObject());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(threadNames, std::vector<std::string>(4, SteamPlatform::kWorkerThreadName));
}

TEST_F(SteamPlatformTest, DestroyingTheComponentRunsQueuedWorkThenJoins) {
  MakeSignedOn();
  for (int i = 0; i < 5; ++i) platform->WriteCloudText("slot" + std::to_string(i) + ".txt", "level");
  // Keeps the client alive so that its files can be checked after the component is gone.
  std::shared_ptr<steam::Client> client = steam::Environment::LastClient();
  engine::Runtime::Current().DestroyImmediate(&platform->GetGameObject());
  // No frame ran after the writes, so all five files depend on the worker finishing its queue
  // before the join.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(client->FileExists("slot" + std::to_string(i) + ".txt")) << i;
  // A destroyed back-end is no longer asked.
  EXPECT_FALSE(PlatformServices::IsStandardConfirmLayout());
}

}  // namespace
}  // namespace gamecore
