// SmoothLookAt: placing by progress, stepping on the game clock with arrival within one unit,
// and the turn along the current segment.
#include "gamecore/presentation/smooth_look_at.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "gamecore/core/game_clock.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class ClockTicker : public engine::Component {
 protected:
  void Update() override { GameClock::Tick(); }
};

class SmoothLookAtTest : public testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::GameObject::Create("Clock")->AddComponent<ClockTicker>();
    walker = engine::GameObject::Create("Walker")->AddComponent<SmoothLookAt>();
  }
  // One frame of 1/64 s at normal speed: a game-clock delta of 1/16.
  void Frame() { StepFrames(1, 1.0 / 64.0); }

  SmoothLookAt* walker = nullptr;
};

TEST_F(SmoothLookAtTest, MoveToProgressPlacesAndTurnsAlongTheSegment) {
  walker->SetPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  EXPECT_FLOAT_EQ(walker->PathLength, 20.0f);
  walker->MoveToProgress(0.5f);
  EXPECT_EQ(walker->GetTransform().Position(), (engine::Vector3{10, 0, 0}));
  EXPECT_EQ(walker->SegmentIndex, 0);
  EXPECT_NEAR(engine::Quaternion::Angle(walker->GetTransform().Rotation(),
                                        engine::Quaternion::LookRotation({1, 0, 0})), 0.0f, 1e-3f);
  EXPECT_EQ(walker->distance, 10.0f);
  EXPECT_EQ(walker->progress, 0.0f);  // placing leaves the progress alone
  walker->MoveToProgress(2.0f);
  EXPECT_EQ(walker->GetTransform().Position(), (engine::Vector3{10, 0, 10}));
}

TEST_F(SmoothLookAtTest, StepsArriveWithinOneUnitOfTheEnd) {
  walker->SetPath({{0, 0, 0}, {10, 0, 0}});
  walker->SetSpeed(5.0f);
  int frames = 0;
  bool arrived = false;
  while (!arrived && frames < 100) {
    Frame();
    ++frames;
    arrived = walker->Step();
  }
  EXPECT_EQ(frames, 29);
  EXPECT_FLOAT_EQ(walker->distance, 9.0625f);
  EXPECT_FLOAT_EQ(walker->progress, 0.90625f);
}

TEST_F(SmoothLookAtTest, AStepPastTheEndStopsOnTheLastPointAndCountsTheWholeStep) {
  walker->SetPath({{0, 0, 0}, {3, 0, 0}, {3, 0, 3}});
  walker->SetSpeed(160.0f);  // 10 units a frame
  Frame();
  EXPECT_TRUE(walker->Step());
  EXPECT_EQ(walker->GetTransform().Position(), (engine::Vector3{3, 0, 3}));
  EXPECT_FLOAT_EQ(walker->progress, 10.0f / 6.0f);
}

TEST_F(SmoothLookAtTest, CopyFromTakesOverThePlaceOnThePath) {
  walker->SetPath({{0, 0, 0}, {10, 0, 0}});
  walker->distance = 4.0f;
  walker->progress = 0.4f;
  auto* copy = engine::GameObject::Create("Copy")->AddComponent<SmoothLookAt>();
  copy->CopyFrom(*walker);
  EXPECT_EQ(copy->points, walker->points);
  EXPECT_EQ(copy->PathLength, 10.0f);
  EXPECT_EQ(copy->GetTransform().Position(), (engine::Vector3{4, 0, 0}));
  EXPECT_FLOAT_EQ(copy->RemainingDistance(), 6.0f);
}

}  // namespace
}  // namespace gamecore
