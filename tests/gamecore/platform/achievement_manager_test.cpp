// Achievement unlocks: recording, the meta achievement, the queued pop-ups on scaled time and
// the merge after a sign-in.
#include "gamecore/platform/achievement_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

// Reports only the ids it is given as unlocked.
class ListedAchievementsBackend : public testing::FakePlatformBackend {
 public:
  // Empty by default, so the platform reports nothing as unlocked until a test fills it.
  std::set<std::int32_t> listed;
  bool IsAchievementUnlocked(std::int32_t id) override {
    // The base answer is dropped; membership in the set alone decides the result.
    FakePlatformBackend::IsAchievementUnlocked(id);
    return listed.count(id) > 0;
  }
};

// Runs the achievement manager against a recording back-end, a progress store and a fake sound
// pool, and follows each unlock to its four effects: the platform call, the stored id list, the
// clip and the pop-up. By default the back-end refuses unlocks, which is what makes the pop-up
// appear; tests that need silence set it to accept. Pop-up text is read through Showing, and time
// moves only when a test steps frames.
class AchievementManagerTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    backend.unlockAccepted = false;  // a back-end that refuses unlocks: the pop-up shows
    PlatformServices::Register(&backend);
    auto* services = engine::GameObject::Create("services");
    pool = services->AddComponent<testing::FakeSfxPool>();
    store = services->AddComponent<ProgressStore>();
    auto* hub = services->AddComponent<AssetReferenceHub>();
    hub->achievementUnlocked = "achievement_clip";
    auto* managerObject = engine::GameObject::Create("achievements");
    // The pop-up is a child of the manager's object, so hiding it doesn't deactivate the manager
    // that has to time the queue.
    popup = engine::GameObject::Create("popup", managerObject);
    popup->SetActive(false);
    manager = managerObject->AddComponent<AchievementManager>();
    manager->PopupRoot = popup;
    manager->PopupImage = popup->AddComponent<engine::ui::Image>();
    description = popup->AddComponent<engine::ui::Text>();
    manager->PopupDescription = description;
    for (int id = 0; id < kAchievementCount; ++id) {
      // The array index is the achievement id, so every id from 0 up to the count gets its own
      // icon.
      manager->AchievementEntries[static_cast<std::size_t>(id)].Icon = engine::ui::Sprite::Create("icon" + std::to_string(id));
    }
  }
  void TearDown() override {
    // The registered back-end is a member of this fixture, so it is withdrawn here, before the
    // fixture object is destroyed and the pointer goes stale.
    PlatformServices::Reset();
    RuntimeTest::TearDown();
  }
  // A hidden pop-up gives "-", since its text component may still hold the last description.
  std::string Showing() const { return popup->ActiveSelf() ? description->GetText() : std::string("-"); }
  // The pop-up is expected to show the bare key: LevelWon gives
  // "achievement_LevelWon_description".
  static std::string Key(const char* name) { return std::string("achievement_") + name + "_description"; }

  ListedAchievementsBackend backend;
  testing::FakeSfxPool* pool = nullptr;
  ProgressStore* store = nullptr;
  AchievementManager* manager = nullptr;
  engine::GameObject* popup = nullptr;
  engine::ui::Text* description = nullptr;
};

TEST_F(AchievementManagerTest, ThreeUnlocksQueueOnScaledTimeAndAStoppedClockHoldsThePopup) {
  manager->Unlock(AchievementId::TileMarkerFound);
  manager->Unlock(AchievementId::HuntedCreatureKilled);
  manager->Unlock(AchievementId::LevelWon);
  // All three ids are stored at once and in call order, although two of the pop-ups are still
  // waiting.
  EXPECT_EQ(store->Data.achievements, (std::vector<std::int32_t>{5, 4, 20}));
  EXPECT_EQ(pool->Played(), std::vector<std::string>{"achievement_clip"});  // the first only
  EXPECT_EQ(Showing(), Key("TileMarkerFound"));

  // Steps of 20 ms; each check keeps 0.2 s away from a switch.
  StepFrames(140, 0.02);  // 2.8 s
  // Each pop-up lasts 3 s, so the switches fall at 3, 6 and 9 s of scaled time. 140 steps of 0.02
  // s make 2.8 s, just short of the first one.
  EXPECT_EQ(Showing(), Key("TileMarkerFound"));
  StepFrames(20, 0.02);  // 3.2 s
  EXPECT_EQ(Showing(), Key("HuntedCreatureKilled"));

  // Time stops (a lost controller): the pop-up stays however long it is.
  engine::Time::SetTimeScale(0.0f);
  // That is 10 s of steps, enough to run through the whole queue if the pop-up were timed on
  // unscaled time.
  StepFrames(500, 0.02);
  EXPECT_EQ(Showing(), Key("HuntedCreatureKilled"));
  engine::Time::SetTimeScale(1.0f);

  // The count resumes at 3.2 s: 110 steps add 2.2 s and give 5.4 s, with the stopped stretch left
  // out.
  StepFrames(110, 0.02);  // 5.4 s
  EXPECT_EQ(Showing(), Key("HuntedCreatureKilled"));
  StepFrames(40, 0.02);  // 6.2 s
  EXPECT_EQ(Showing(), Key("LevelWon"));
  StepFrames(130, 0.02);  // 8.8 s
  EXPECT_EQ(Showing(), Key("LevelWon"));
  StepFrames(20, 0.02);  // 9.2 s
  EXPECT_EQ(Showing(), "-");
  // Still one clip after three pop-ups: a queued one taking its turn plays no sound.
  EXPECT_EQ(pool->Played().size(), 1u);
}

TEST_F(AchievementManagerTest, ASecondUnlockChangesAndSavesNothing) {
  manager->Unlock(5);
  // The count is taken after the first unlock, so the comparison below isolates what the repeated
  // call adds, which must be nothing.
  const auto writes = backend.WritesTo(core_names::kProgressCloudName);
  EXPECT_EQ(writes, 1);
  manager->Unlock(5);
  EXPECT_EQ(backend.WritesTo(core_names::kProgressCloudName), writes);
  EXPECT_EQ(backend.CallCount("UnlockAchievement:5"), 1);
  EXPECT_TRUE(manager->IsUnlocked(5));
  // Valid ids run from 0 to 21. One past the end throws, while 21 itself still unlocks below.
  EXPECT_THROW(manager->Unlock(22), std::out_of_range);
  manager->Unlock(21);
  EXPECT_TRUE(manager->IsUnlocked(21));
}

TEST_F(AchievementManagerTest, TheTwentiethUnlocksTheMetaAchievementWhosePopupShowsFirst) {
  // Setting the flags directly bypasses Unlock, so nothing is stored, queued or sent for these 19.
  // The next real unlock is the twentieth.
  for (int id = 1; id <= 19; ++id) manager->AchievementEntries[static_cast<std::size_t>(id)].Unlocked = true;
  manager->Unlock(AchievementId::LevelWon);
  EXPECT_TRUE(manager->IsUnlocked(0));
  EXPECT_EQ(Showing(), Key("AllAchievements"));
  EXPECT_EQ(manager->PopupQueue, std::deque<std::int32_t>{20});
  // Storage keeps the order of unlocking, 20 and then 0, although the pop-ups appear the other way
  // round.
  EXPECT_EQ(store->Data.achievements, (std::vector<std::int32_t>{20, 0}));
}

TEST_F(AchievementManagerTest, ReachingTwentyWithTheMetaUnlockedAddsNothing) {
  // Ids 0 to 18 are 19 entries including the meta achievement, so unlocking 19 reaches twenty with
  // id 0 already set, and no second request for it may go out.
  for (int id = 0; id <= 18; ++id) manager->AchievementEntries[static_cast<std::size_t>(id)].Unlocked = true;
  manager->Unlock(19);
  EXPECT_EQ(backend.CallCount("UnlockAchievement:0"), 0);
  EXPECT_EQ(manager->CountUnlocked(), 20);
}

TEST_F(AchievementManagerTest, APlatformThatTakesTheUnlockShowsNoPopupButItIsRecorded) {
  backend.unlockAccepted = true;  // the Steam user is signed on
  manager->Unlock(AchievementId::FirstLevelWon);
  EXPECT_EQ(Showing(), "-");
  EXPECT_TRUE(pool->Played().empty());
  EXPECT_EQ(store->Data.achievements, std::vector<std::int32_t>{1});
  EXPECT_EQ(backend.WritesTo(core_names::kProgressCloudName), 1);
}

TEST_F(AchievementManagerTest, WithoutAProgressStoreTheUnlockStillReachesThePlatform) {
  // Only the store component goes; the sound pool on the same object stays usable.
  runtime().DestroyImmediate(store);
  manager->Unlock(3);
  EXPECT_EQ(backend.CallCount("UnlockAchievement:3"), 1);
  EXPECT_EQ(Showing(), Key("UpgradeCompleted"));
}

TEST_F(AchievementManagerTest, SyncMergesProgressAndPlatformState) {
  // Id 3 is known to both sides and 7 only to the platform, which covers the overlap and the
  // one-sided case in a single merge.
  store->Data.achievements = {3};
  backend.listed = {3, 7};
  backend.unlockAccepted = true;
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::testing::ProbeComponent>();
  // No frame is stepped afterwards, so the checks below need the routine to finish within this
  // call.
  host->StartCoroutine(manager->RunSyncRoutine());
  EXPECT_TRUE(manager->IsUnlocked(3));
  EXPECT_TRUE(manager->IsUnlocked(7));
  // The merge is a union: 3 isn't stored twice, and 7 is added behind it.
  EXPECT_EQ(store->Data.achievements, (std::vector<std::int32_t>{3, 7}));
  EXPECT_EQ(backend.CallCount("UnlockAchievement:3"), 1);
  EXPECT_EQ(Showing(), "-");
}

TEST_F(AchievementManagerTest, SyncWithoutProgressDataLogsAnError) {
  runtime().DestroyImmediate(store);
  store = nullptr;
  // The expectation has to be in place before the coroutine starts, because the error is logged
  // while it runs.
  ExpectLog(engine::LogType::Error, "no progress data");
  auto sync = manager->SyncRoutine();
  manager->StartCoroutine(std::move(sync));
  EXPECT_EQ(manager->CountUnlocked(), 0);
}

TEST(AchievementIdName, NamesEveryValue) {
  EXPECT_EQ(AchievementIdName(0), "AllAchievements");
  EXPECT_EQ(AchievementIdName(21), "Reserved");
  // An id without a name falls back to its decimal digits.
  EXPECT_EQ(AchievementIdName(22), "22");
}

}  // namespace
}  // namespace gamecore
