// The sound pool: five two-dimensional and twenty positional sources lent first-in first-out.
#include "gamecore/presentation/sfx_pool.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks the pool from outside, through the Play entries in the audio log and its counts of free
// sources. MakePool hands over both prefabs before the pool wakes, and each test steps one frame
// before using it. A sound takes a free source, which comes back only as frames pass after the
// clip has ended.
class SfxPoolTest : public testing::GameTest {
 protected:
  SfxPool* MakePool() {
    auto sound = [](bool spatial) {
      // The flag is captured by value because the returned factory runs after the outer lambda has
      // finished.
      return [spatial] {
        auto* object = engine::GameObject::Create(spatial ? "positional" : "flat");
        object->AddComponent<engine::AudioSource>()->spatial = spatial;
        return object;
      };
    };
    // Delays the wake to the end of the function, when both prefabs are set.
    engine::Runtime::BuildScope build;
    auto* pool = engine::GameObject::Create("pool")->AddComponent<SfxPool>();
    pool->PositionalPrefab = engine::PrefabRegistry::Register("Test/Positional", sound(true));
    pool->FlatPrefab = engine::PrefabRegistry::Register("Test/Flat", sound(false));
    return pool;
  }
  static int Plays() {
    int plays = 0;
    for (const auto& entry : engine::AudioLog::Entries()) plays += entry.kind == engine::AudioLogEntry::Kind::Play;
    return plays;
  }
};

TEST_F(SfxPoolTest, SixthFlatSoundIsDroppedUntilOneEnds) {
  SfxPool* pool = MakePool();
  StepFrames(1);
  ASSERT_EQ(SfxPool::Instance(), pool);
  // 5 flat and 20 positional sources.
  EXPECT_EQ(pool->GetGameObject().GetTransform().ChildCount(), 25);
  engine::AudioClip::CreateSilent("click", 1000, 1, 50);  // 0.05 s
  for (int i = 0; i < 6; ++i) pool->Play2D("click");
  EXPECT_EQ(Plays(), 5);
  EXPECT_EQ(pool->FreeFlatCount(), 0u);
  pool->Play2D("click");
  EXPECT_EQ(Plays(), 5);
  StepFrames(4);  // 0.067 s: ended, and noticed by the release routines
  EXPECT_EQ(pool->FreeFlatCount(), 5u);
  pool->Play2D("click");
  // One new request gives exactly one new play, so the two dropped earlier were not queued.
  EXPECT_EQ(Plays(), 6);
}

TEST_F(SfxPoolTest, MissingClipTakesNoSource) {
  SfxPool* pool = MakePool();
  StepFrames(1);
  pool->Play2D("");
  pool->Play2D("never registered");
  pool->PlayAt({1, 2, 3}, "");
  EXPECT_EQ(pool->FreeFlatCount(), 5u);
  EXPECT_EQ(pool->FreePositionalCount(), 20u);
  EXPECT_EQ(Plays(), 0);
}

TEST_F(SfxPoolTest, PositionalSoundPlaysAtItsPlaceWithTheTimeScaleWhenAsked) {
  SfxPool* pool = MakePool();
  StepFrames(1);
  engine::AudioClip::CreateSilent("shot", 1000, 1, 1000);
  engine::Time::SetTimeScale(2.0f);
  pool->PlayAt({1, 2, 3}, "shot", true);
  pool->PlayAt({4, 5, 6}, "shot");
  const auto& log = engine::AudioLog::Entries();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].spatial);
  EXPECT_EQ(log[0].position, engine::Vector3(1, 2, 3));
  // The pitch follows the time scale only for the call that passed true; the other stays at 1.
  EXPECT_EQ(log[0].pitch, 2.0f);
  EXPECT_EQ(log[1].position, engine::Vector3(4, 5, 6));
  EXPECT_EQ(log[1].pitch, 1.0f);
  EXPECT_EQ(pool->FreePositionalCount(), 18u);
  // Two sources are already out, so 19 more make 21 requests for 20 sources. No frame runs in
  // between, so none comes back.
  for (int i = 0; i < 19; ++i) pool->PlayAt({0, 0, 0}, "shot");
  EXPECT_EQ(Plays(), 20);  // the 21st is dropped
}

}  // namespace
}  // namespace gamecore
