// Tests of CoreHelpers and FilteringLogHandler.
#include "gamecore/foundation/core_helpers.h"

#include "engine/core/application.h"
#include "gamecore/foundation/filtering_log_handler.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::LogType;
using gamecore::testing::GameTest;

using CoreHelpersTest = GameTest;

TEST_F(CoreHelpersTest, ConfirmAndCancelFollowThePlatformsConfirmLayout) {
  // No platform: confirm is the east face.
  EXPECT_EQ(CoreHelpers::ConfirmButtonId(), 2);
  EXPECT_EQ(CoreHelpers::CancelButtonId(), 1);
  EXPECT_FALSE(CoreHelpers::IsHandheld());

  bool standard = true;
  // The first query captures the local by reference. Changing the local later, without registering
  // again, must change the next answers, so the helpers may not cache what a query returned.
  CoreHelpers::SetPlatformQueries({[&] { return standard; }, [] { return true; }});
  EXPECT_EQ(CoreHelpers::ConfirmButtonId(), CoreHelpers::kSouthFaceButton);
  EXPECT_EQ(CoreHelpers::CancelButtonId(), CoreHelpers::kEastFaceButton);
  EXPECT_TRUE(CoreHelpers::IsHandheld());
  standard = false;
  // Confirm and cancel have to swap together; if one alone followed the layout, both would name
  // the same button.
  EXPECT_EQ(CoreHelpers::ConfirmButtonId(), CoreHelpers::kEastFaceButton);
  EXPECT_EQ(CoreHelpers::CancelButtonId(), CoreHelpers::kSouthFaceButton);
}

TEST(CoreHelpers, StickAngleDegrees) {
  struct Case {
    float x, y, degrees;
  };
  // 1000 is the answer inside the dead zone, outside the range of real angles. Angles run from +x
  // towards +y and stay at or above 0 and below 360, so (1, -1) gives 315 and not -45.
  const Case cases[] = {
      {0.1f, 0.1f, 1000.0f},  // length 0.141: dead zone
      {0.0f, 0.0f, 1000.0f},
      {0.0f, 0.5f, 90.0f},
      {0.0f, -1.0f, 270.0f},
      {-1.0f, 0.0f, 180.0f},
      {1.0f, 0.0f, 0.0f},
      {0.2f, 0.0f, 0.0f},  // the edge of the dead zone is outside it
      {1.0f, 1.0f, 45.0f},
      {1.0f, -1.0f, 315.0f},
      {1.0f, -1e-8f, 0.0f},  // rounds to 360 in float: stays in range, along +x
      {0.5f, -1e-7f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const float degrees = CoreHelpers::StickAngleDegrees(c.x, c.y);
    EXPECT_NEAR(degrees, c.degrees, 1e-4);
    // The sentinel itself lies above 360, so the range check is for real angles.
    if (c.degrees != 1000.0f) {
      EXPECT_LT(degrees, 360.0f);
    }
  }
}

TEST_F(CoreHelpersTest, SaveDirectoryIsTheDataFolderWithTheSubPathAppended) {
  // The expected path is joined as plain text, not as path parts, so any separator must already be
  // in one of the two strings.
  EXPECT_EQ(CoreHelpers::SaveDirectoryPath(),
            engine::Application::PersistentDataPath().string() + CoreHelpers::kSaveSubPath);
}

class FilteringLogHandlerTest : public GameTest {
 protected:
  void LogAllThree() {
    engine::Debug::Log("plain message");
    engine::Debug::LogWarning("warning message");
    engine::Debug::LogError("error message");
  }
};

TEST_F(FilteringLogHandlerTest, DropsPlainLogsInDevelopmentBuildsOnly) {
  // The error is expected twice because LogAllThree runs once for each build setting, and errors
  // pass the filter in both.
  ExpectLog(LogType::Error, "error message", 2);
  FilteringLogHandler::Install();

  engine::Application::SetDevelopmentBuild(true);
  LogAllThree();
  EXPECT_EQ(harness().CountLogs(LogType::Log, "plain message"), 0);
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "warning message"), 1);
  EXPECT_EQ(harness().CountLogs(LogType::Error, "error message"), 1);

  engine::Application::SetDevelopmentBuild(false);
  LogAllThree();
  // The counts add up over the whole test: the plain message goes from 0 to 1 and the warning from
  // 1 to 2.
  EXPECT_EQ(harness().CountLogs(LogType::Log, "plain message"), 1);
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "warning message"), 2);
  FilteringLogHandler::Restore();
}

TEST_F(FilteringLogHandlerTest, KeepsForwardingToTheHandlerOfItsFirstUse) {
  ExpectLog(LogType::Exception, "forwarded");
  // Taken before the first install, so that it can be compared with what Restore puts back and
  // with what the filter forwards to.
  const auto first = engine::Debug::CurrentLogHandler();
  FilteringLogHandler::Install();
  EXPECT_EQ(engine::Debug::CurrentLogHandler(), FilteringLogHandler::Instance());
  FilteringLogHandler::Restore();
  EXPECT_EQ(engine::Debug::CurrentLogHandler(), first);
  FilteringLogHandler::Install();
  EXPECT_EQ(FilteringLogHandler::DefaultHandler(), first);
  // The exception has to travel through the filter to the first handler to meet the expectation
  // set at the top.
  engine::Debug::LogException(std::runtime_error("forwarded"));
  FilteringLogHandler::Restore();
}

}  // namespace
}  // namespace gamecore
