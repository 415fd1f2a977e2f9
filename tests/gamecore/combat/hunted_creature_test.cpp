// HuntedCreature: kills scored through the ledger, the level lost by one that gets through, and
// the win check over goal types and the order of unfired buildings.
#include "gamecore/combat/hunted_creature.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/sfx_pool.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

// Kills hunted creatures or lets them reach their goal, and checks the score, the level's end and
// the camera hint that follow. A kill pays through ScoreLedger and then runs CheckAllCleared,
// which also gets called directly. That check reads the level's goal type, the live hunted
// creatures and the buildings not yet fired, so a test sets these up before the kill or the call.
class HuntedCreatureTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    engine::GameObject::Create("Sfx")->AddComponent<SfxPool>();
    engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  }

  // The cast relies on the prefab carrying a HuntedCreature as its creature component.
  HuntedCreature* Hunted() { return static_cast<HuntedCreature*>(Spawn(10.0, {}, content::kHuntedCreaturePrefab)); }

  BoostBuilding* Building(int level, int type, bool fired, engine::Vector3 at = {}) {
    engine::GameObject* object = engine::GameObject::Create("Building");
    object->GetTransform().SetPosition(at);
    auto* building = object->AddComponent<BoostBuilding>();
    building->level = level;
    building->buildingType = type;
    building->fired = fired;
    return building;
  }

  AchievementManager* achievements = nullptr;
};

TEST_F(HuntedCreatureTest, KillsPay500Then1500Then2500AndNothingWhileLocked) {
  Building(0, 0, false);  // keeps the level running
  int paid[4] = {};
  for (int i = 0; i < 3; ++i) {
    // The ledger's total runs on, so a kill's pay is measured as a difference. Pay grows by 1000 a
    // kill: 500, 1500, 2500.
    const int before = ScoreLedger::KillBase();
    Hunted()->TakeDamage(0, 50.0, nullptr, 1);
    paid[i] = ScoreLedger::KillBase() - before;
  }
  ScoreLedger::Lock();
  const int before = ScoreLedger::KillBase();
  Hunted()->TakeDamage(0, 50.0, nullptr, 1);
  paid[3] = ScoreLedger::KillBase() - before;
  EXPECT_EQ(paid[0], 500);
  EXPECT_EQ(paid[1], 1500);
  EXPECT_EQ(paid[2], 2500);
  EXPECT_EQ(paid[3], 0);
  EXPECT_TRUE(achievements->IsUnlocked(HuntedCreature::kKillAchievement));
  // No hunted creature is alive here, so the unfired building alone keeps the level from being
  // won.
  EXPECT_FALSE(session->levelEnded);
}

TEST_F(HuntedCreatureTest, OneThatGetsThroughLosesTheLevelOnce) {
  // This bare world has no leaderboard service: the results screen's flow stops there.
  ExpectLog(engine::LogType::Exception, "LevelCompleteScreen: no LeaderboardService");
  Spawn(10.0, {{0, 0, 0}, {0.5f, 0, 0}}, content::kHuntedCreaturePrefab);
  // Both paths are half a unit long and end within the first frame. The first arrival takes all
  // lives, and the second must neither push them below 0 nor end the level again.
  Spawn(10.0, {{5, 0, 0}, {5.5f, 0, 0}}, content::kHuntedCreaturePrefab);
  StepFrames(1, kFrame);
  EXPECT_EQ(Record().lives, 0);
  EXPECT_TRUE(session->levelEnded);
  EXPECT_FALSE(session->levelWon);
  StepFrames(40, kFrame);
  EXPECT_EQ(Record().lives, 0);
}

TEST_F(HuntedCreatureTest, OnlyAHuntingLevelWithoutLiveHuntedCreaturesAndUnfiredBuildingsIsWon) {
  // Nothing is hunted and no building stands, so the goal type is the one thing that prevents a
  // win.
  for (int goalType = 1; goalType <= 3; ++goalType) {
    Record().layout.goalType = goalType;
    HuntedCreature::CheckAllCleared();
    EXPECT_FALSE(session->levelEnded) << goalType;
  }
  Record().layout.goalType = 0;
  HuntedCreature* alive = Hunted();
  HuntedCreature::CheckAllCleared();
  EXPECT_FALSE(session->levelEnded);
  // A fired building does not hold up the win.
  Building(1, 0, true);
  // No direct check follows: the kill itself runs it and finds the level cleared.
  alive->TakeDamage(0, 50.0, nullptr, 1);
  EXPECT_TRUE(session->levelEnded);
  EXPECT_TRUE(session->levelWon);
}

TEST_F(HuntedCreatureTest, TheHintLevelPointsTheCameraAtTheEarlierLowTypeTwoBuilding) {
  engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  CameraRig* rig = nullptr;
  {
    engine::Runtime::BuildScope build;
    engine::GameObject* object = engine::GameObject::Create("Rig");
    auto* camera = object->AddComponent<engine::Camera>();
    rig = object->AddComponent<CameraRig>();
    // Both fields are assigned before the build scope closes at the inner brace, ahead of the
    // first check.
    rig->Rig = object;
    rig->Camera = camera;
  }
  Record().layout.levelId = combat_names::kHuntHintLevelId;
  // (level 1, type 0) then (level 2, type 2): the later one is not at the lowest level.
  Building(1, 0, false);
  Building(2, 2, false);
  HuntedCreature::CheckAllCleared();
  EXPECT_FALSE(rig->IsSuspended());
  EXPECT_FALSE(session->levelEnded);
  // Clears the first arrangement at once, as no frame runs before the next check. The same two
  // buildings then come back in the other order, which alone changes the outcome.
  for (const auto& ref : BoostBuilding::AllBuildings()) engine::Runtime::Current().DestroyImmediate(&ref->GetGameObject());
  // (level 2, type 2) then (level 1, type 0): the first one stays the candidate.
  Building(2, 2, false, {0, 0, 100});
  Building(1, 0, false);
  HuntedCreature::CheckAllCleared();
  // The rig is suspended within the call itself. The hint then runs over the following frames and
  // has released it again within 400 of them, 25 s.
  EXPECT_TRUE(rig->IsSuspended());
  StepFrames(400, kFrame);
  EXPECT_FALSE(rig->IsSuspended());
}

}  // namespace
}  // namespace gamecore
