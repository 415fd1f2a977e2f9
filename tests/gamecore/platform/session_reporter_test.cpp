// Play-time reports: whole seconds, one report at a time, and quitting after the last one.
#include "gamecore/platform/session_reporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/online_service_names.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;

// Lets the reporter send real HTTP requests to a loopback server and checks the bodies, the
// in-flight flag and the quit state. Set-up has an order: the server address and player id are in
// place first, then the dialog and reporter are created, and one frame starts the reporter's
// clock. A test calls Report, steps frames until the in-flight flag falls and then reads what the
// server received. The same flag makes the reporter refuse a second report while one is running.
class SessionReporterTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    GameServerAddress::SetBase(server.Url(""));
    // The quote inside the id checks that it is escaped in the JSON body; pasted in raw, it would
    // break the parsing in Body.
    BackendSession::GetInstance().PlayFabId = "PF\"1";
    auto* services = engine::GameObject::Create("services");
    dialog = content::BuildMessageDialog(services);
    reporter = services->AddComponent<SessionReporter>();
    StepFrames(1);  // Start records the start time
  }
  // Waits for the flag, not for a request, so it returns at once when nothing is in flight and
  // says nothing about success.
  void WaitForReport() {
    EXPECT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !reporter->ReportInFlight; }))
        << "the report did not end";
  }
  // A missing request or a malformed body throws here, which fails the test.
  nlohmann::json Body(std::size_t index) const { return nlohmann::json::parse(server.Requests().at(index).body); }

  LoopbackHttpServer server;
  MessageDialog* dialog = nullptr;
  SessionReporter* reporter = nullptr;
};

TEST_F(SessionReporterTest, ReportsWholeSecondsAndThePlayerId) {
  StepFrames(599, 0.1);  // 59.9 s
  reporter->Report(false);
  WaitForReport();
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].path, online_names::kReportPath);
  // 59.9 s are cut to 59; rounding would give 60.
  EXPECT_EQ(Body(0)["seconds"], 59);
  EXPECT_EQ(Body(0)["playFabId"], "PF\"1");
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // The next report counts from the previous one.
  StepFrames(20, 0.1);
  reporter->Report(false);
  WaitForReport();
  ASSERT_EQ(server.RequestCount(), 2u);
  // 20 x 0.1 s make 2 s, and the frames stepped while waiting for the first report count as well.
  // How many those are depends on the real transfer, hence a range.
  EXPECT_GE(Body(1)["seconds"].get<int>(), 2);
  EXPECT_LE(Body(1)["seconds"].get<int>(), 3);
}

TEST_F(SessionReporterTest, TwoReportsInOneFrameSendOne) {
  reporter->Report(false);
  reporter->Report(false);
  WaitForReport();
  // Extra frames, so that a second report merely put off would still reach the server before the
  // count is checked.
  StepFrames(3);
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(SessionReporterTest, AQuitAskedDuringAReportQuitsWhenItEnds) {
  server.QueueReplies({LoopbackHttpServer::Answer(200)});
  reporter->Report(false);
  reporter->Report(true);  // the quit handler's report, refused while the first runs
  // The refused call must not quit yet, or the running report could be cut off.
  EXPECT_FALSE(reporter->QuitConfirmed);
  WaitForReport();
  EXPECT_EQ(server.RequestCount(), 1u);
  // The quit request was remembered: no further Report call was made, and the end of the first
  // report confirmed it.
  EXPECT_TRUE(reporter->QuitConfirmed);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, online_names::kReportQuitLogLine), 1);
}

TEST_F(SessionReporterTest, NoAnswerShowsTheNoticeAndStillQuits) {
  // Nothing listens on this port, so the connection fails and no answer arrives.
  GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()));
  reporter->Report(true);
  WaitForReport();
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
  EXPECT_TRUE(dialog->IsOpen());
  // A failed report must not keep the player from leaving the game.
  EXPECT_TRUE(reporter->QuitConfirmed);
}

TEST_F(SessionReporterTest, APlainRemoteAddressSendsNothing) {
  // Plain http to a remote host is refused before any transfer, while the loopback address of the
  // other tests is accepted with it.
  GameServerAddress::SetBase("http://example.org");
  ExpectLog(engine::LogType::Warning, "request not sent");
  reporter->Report(false);
  StepFrames(2);
  // The flag must be down again although no transfer ran; left up, it would block all later
  // reports.
  EXPECT_FALSE(reporter->ReportInFlight);
  EXPECT_TRUE(ConnectionLostNotice::GetInstance().Shown);
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace gamecore
