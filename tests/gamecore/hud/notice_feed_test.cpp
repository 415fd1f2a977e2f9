// Tests of the notice feed: every notice lives five seconds from its own post.
#include "gamecore/hud/notice_feed.h"

#include "content/hud/dialog_ui.h"
#include "engine/core/time.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

using NoticeFeedTest = GameTest;

// The posts are 0.4 s apart, so each expiry falls well clear of the next and the count must drop
// by exactly one each time.
TEST_F(NoticeFeedTest, ThreeNoticesInASecondEachGoFiveSecondsAfterItsOwn) {
  NoticeFeed* feed = content::BuildNoticeFeed();
  engine::GameObject* list = feed->noticeParent.Get();
  std::vector<double> posted;
  // The empty text in the middle must still get its own entry and its own five seconds.
  for (const char* text : {"one", "", "three"}) {
    feed->Post(text);
    posted.push_back(engine::Time::ScaledTime());
    StepFrames(24);  // 0.4 s
  }
  ASSERT_EQ(list->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(list->GetTransform().GetChild(1).GetGameObject().GetComponent<NoticeEntry>()->text->GetText(), "");
  for (std::size_t gone = 1; gone <= 3; ++gone) {
    while (engine::Time::ScaledTime() < posted[gone - 1] + 4.98) StepFrames(1);
    // At 4.98 s or just after, the notice is still there; two frames of 1/60 s carry it past 5 s.
    EXPECT_EQ(list->GetTransform().ChildCount(), 4u - gone);
    StepFrames(2);
    EXPECT_EQ(list->GetTransform().ChildCount(), 3u - gone);
  }
}

TEST_F(NoticeFeedTest, TheDelayFollowsScaledTime) {
  NoticeFeed* feed = content::BuildNoticeFeed();
  feed->Post("slow");
  engine::Time::SetTimeScale(0.0f);
  // Ten seconds of frames, twice a notice's life, must not age it while time stands still.
  StepFrames(600);
  EXPECT_EQ(feed->noticeParent->GetTransform().ChildCount(), 1u);
  engine::Time::SetTimeScale(1.0f);
  // 302 frames are about 5.03 s, just over the full delay, so none of the stopped time was
  // counted.
  StepFrames(302);
  EXPECT_EQ(feed->noticeParent->GetTransform().ChildCount(), 0u);
}

}  // namespace
}  // namespace gamecore::testing
