// The connection-lost notice shows once per outage, and the rounded ratio rounds ties to even.
#include "gamecore/platform/connection_lost_notice.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/online_service_names.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using ConnectionLostNoticeTest = engine::testing::RuntimeTest;

// ApplyRule takes the status code of a request, with 0 for no answer. Shown holds the notice back
// after its first show, and closing the box leaves it set. Only a non-zero code clears it, so the
// order silent, closed, silent, 404, silent has to show exactly two notices.
TEST_F(ConnectionLostNoticeTest, FiveSilentRequestsShowOneNoticeAndAnAnswerReArmsIt) {
  auto* dialog = content::BuildMessageDialog();
  for (int i = 0; i < 5; ++i) ConnectionLostNotice::ApplyRule(0);
  ASSERT_TRUE(dialog->IsOpen());
  // Without a table the texts are the keys.
  EXPECT_EQ(dialog->messageText->GetText(), online_names::kConnectionLostTextKey);
  EXPECT_FALSE(dialog->onFirst);
  dialog->OnFirstButton();
  // A box that waits behind an open one appears within these frames, so a closed dialog also shows
  // that the other four silent requests queued nothing.
  StepFrames(3);
  EXPECT_FALSE(dialog->IsOpen());

  ConnectionLostNotice::ApplyRule(0);
  EXPECT_FALSE(dialog->IsOpen());  // still the same outage
  ConnectionLostNotice::ApplyRule(404);  // any answer, an error status too, ends it
  EXPECT_FALSE(ConnectionLostNotice::GetInstance().Shown);
  ConnectionLostNotice::ApplyRule(0);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(ConnectionLostNoticeTest, ANoticeWhileABoxIsOpenWaitsForIt) {
  auto* dialog = content::BuildMessageDialog();
  dialog->ShowMessage("t", "other box", nullptr);
  ConnectionLostNotice::ApplyRule(0);
  // The open box keeps its text. The notice is queued behind it and takes over only after the
  // button press and a few frames.
  EXPECT_EQ(dialog->messageText->GetText(), "other box");
  dialog->OnFirstButton();
  StepFrames(2);
  EXPECT_EQ(dialog->messageText->GetText(), online_names::kConnectionLostTextKey);
}

TEST_F(ConnectionLostNoticeTest, WithoutAMessageBoxTheShowFailsAndStaysUnshown) {
  // Show throws before it sets Shown, so a later silent request can still bring up the notice once
  // a box exists.
  EXPECT_THROW(ConnectionLostNotice::GetInstance().Show(), engine::MissingReferenceError);
  EXPECT_FALSE(ConnectionLostNotice::GetInstance().Shown);
}

TEST(RoundedRatio, RoundsHalvesToEvenAndGuardsTheDivisor) {
  struct Case {
    int a, b, expected;
  };
  // Exact halves go to the even neighbour: 3.5 gives 4, but 2.5 gives 2 and 4.5 gives 4. A divisor
  // of zero or below counts as 1, so 5/0 and 5/-3 both give 5.
  const Case cases[] = {{7, 2, 4}, {5, 2, 2}, {5, 0, 5}, {-5, 2, -2}, {9, 2, 4}, {11, 2, 6},
                        {-7, 2, -4}, {5, -3, 5}, {10, 3, 3}, {2, 3, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedRatio(c.a, c.b), c.expected) << c.a << "/" << c.b;
  }
}

}  // namespace
}  // namespace gamecore
