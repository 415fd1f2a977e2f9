// UnlockTracker: start entries, thresholds crossed in table order with their sounds and
// notices, the next-unlock objective, the reduced mode, a restore, and unknown kinds.
#include "gamecore/economy/unlock_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/notice_feed.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

// Feeds totals to an UnlockTracker and observes the results in four places: its list of kinds, the
// sounds, the notices and the registered next-unlock objectives. Rebuild reads the layout's table
// and unlocks the start entries; each later total then unlocks the entries whose threshold it has
// reached. The fixture wires up a notice feed with a small prefab and counts the change events. A
// test must therefore edit the table before it calls Rebuild.
class UnlockTrackerTest : public gamecore::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    MakeSounds();
    hub->unlock1 = "unlock1";
    hub->unlock2 = "unlock2";
    hub->unlock3 = "unlock3";
    engine::GameObject* feedObject = engine::GameObject::Create("Notices");
    feed = feedObject->AddComponent<NoticeFeed>();
    feed->noticeParent = engine::GameObject::Create("NoticeParent");
    feed->noticePrefab = engine::PrefabRegistry::Register("Test/Notice", [] {
      engine::GameObject* notice = engine::GameObject::Create("Notice");
      // Entry and text sit on the same object, so Notices can read the text through the entry it
      // finds on each child.
      notice->AddComponent<NoticeEntry>()->text = notice->AddComponent<engine::ui::Text>();
      return notice;
    });
    tracker = engine::GameObject::Create("Unlocks")->AddComponent<UnlockTracker>();
    changes = GameplayEventHub::UnlocksChanged().Subscribe(engine::Event<>::Listener::Lambda([this] { ++changed; }));
    // The middle number is the kind and the last the threshold: kind 3 is there from the start,
    // and kinds 1 and 2 share 500 to test their order.
    Layout().unlocks = {{0, 3, 0}, {1, 1, 500}, {1, 2, 500}};
  }
  void TearDown() override {
    // The listener holds this fixture, so it has to be dropped before the fixture goes.
    changes = {};
    EconomyTest::TearDown();
  }

  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    const engine::Transform& parent = feed->noticeParent->GetTransform();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      // Children without an entry are skipped, and the texts come out in child order, which lets a
      // test compare the order of the notices.
      if (auto* entry = parent.GetChild(i).GetGameObject().GetComponent<NoticeEntry>()) {
        texts.push_back(entry->text->GetText());
      }
    }
    return texts;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> NextUnlocks() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (Objective09* o : RegisteredOf<Objective09>()) found.emplace_back(o->UnlockableKind, o->Threshold);
    return found;
  }

  NoticeFeed* feed = nullptr;
  UnlockTracker* tracker = nullptr;
  engine::Subscription changes;
  int changed = 0;
};

TEST_F(UnlockTrackerTest, StartEntriesThenBothThresholdEntriesInTableOrder) {
  UnlockTracker::Rebuild(true);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(NextUnlocks(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 500}}));

  // One point short unlocks nothing; reaching 500 exactly is enough.
  tracker->OnScoreChanged(499);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(changed, 1);

  tracker->OnScoreChanged(500);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(sounds->Played(), (std::vector<AudioClipRef>{"unlock1", "unlock2"}));
  const std::string prefix = Localization::Get("unlock.notice.prefix");
  EXPECT_EQ(Notices(), (std::vector<std::string>{prefix + UnlockableFactory::Create(1)->GetName(),
                                                  prefix + UnlockableFactory::Create(2)->GetName()}));
  // Both entries unlock in one call and raise a single change event, so the count goes from 1 to
  // 2.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(NextUnlocks().size(), 1u);  // nothing left to publish
  // Kind 13 counts as unlocked although neither the table nor the list holds it.
  EXPECT_TRUE(UnlockTracker::IsUnlocked(13));
  EXPECT_FALSE(UnlockTracker::IsUnlocked(4));
}

TEST_F(UnlockTrackerTest, QuietRebuildAndReducedMode) {
  UnlockTracker::Rebuild(false);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(changed, 0);

  // Objectives left from the first rebuild would otherwise hide whether the reduced mode publishes
  // one.
  ObjectiveRegistry::Clear();
  Layout().playMode = 1;
  UnlockTracker::Rebuild(true);
  EXPECT_TRUE(tracker->UnlockedKinds.empty());
  EXPECT_TRUE(tracker->Entries.empty());
  EXPECT_TRUE(NextUnlocks().empty());
  EXPECT_TRUE(UnlockTracker::IsUnlocked(13));
  // The table still names kind 3 as a start entry, but the reduced mode leaves it out.
  EXPECT_FALSE(UnlockTracker::IsUnlocked(3));
}

TEST_F(UnlockTrackerTest, ARestoredTotalUnlocksAgainWithSoundsAndNotices) {
  UnlockTracker::Rebuild(true);
  tracker->OnScoreChanged(600);
  // The quiet rebuild goes back to the start entries and forgets that 1 and 2 were unlocked.
  UnlockTracker::Rebuild(false);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3}));
  // Raising the ledger's event instead of calling OnScoreChanged also proves that the tracker
  // listens to it. The two kinds unlock a second time, so sounds and notices double from 2 to 4.
  ScoreLedger::TotalChanged().Raise(600);  // what the ledger's restore raises
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(sounds->Played().size(), 4u);
  EXPECT_EQ(Notices().size(), 4u);
}

TEST_F(UnlockTrackerTest, UnknownKindsUnlockWithAWarningButNoNoticeOrObjective) {
  // The expectation is set before Rebuild so that warnings from any later step count towards the
  // two.
  ExpectLog(engine::LogType::Warning, "unknown unlockable kind", 2);
  Layout().unlocks = {{0, 99, 0}, {1, 0, 100}, {1, 1, 200}};
  UnlockTracker::Rebuild(true);
  EXPECT_TRUE(NextUnlocks().empty());  // the smallest locked threshold names kind 0
  tracker->OnScoreChanged(100);
  EXPECT_EQ(tracker->UnlockedKinds, (std::vector<std::int32_t>{99, 0}));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(sounds->Played().empty());
  // With kind 0 out of the way, the next threshold belongs to the known kind 1, so an objective
  // can be published again.
  EXPECT_EQ(NextUnlocks(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 200}}));
}

}  // namespace
}  // namespace gamecore
