// SmoothLookAt: placing by progress, stepping on the game clock with arrival within one unit,
// and the turn along the current segment.
#include "gamecore/presentation/smooth_look_at.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

TEST_F(SmoothLookAtTest, EdgeCasesOfPathsClocksAndTurns) {
  const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 37.0f, 0.0f);
  struct Case {
    const char* name;
    std::vector<engine::Vector3> path;
    engine::Vector3 start;
    float speed;
    bool paused;
    bool faceAlongSlope;
    bool arrived;
    engine::Vector3 end;
    bool rotationKept;
  };
  const Case cases[] = {
      // One point: length 0, a positive step lands on it and arrives; no step stays put, unturned.
      {"single point, moving", {{5, 0, 5}}, {0, 0, 0}, 16.0f, false, false, true, {5, 0, 5}, true},
      {"single point, no step", {{5, 0, 5}}, {0, 0, 0}, 0.0f, false, false, false, {0, 0, 0}, true},
      // A paused clock moves nothing but still reports an object already near the end.
      {"paused near the end", {{0, 0, 0}, {10, 0, 0}}, {9.5f, 0, 0}, 16.0f, true, false, true, {9.5f, 0, 0}, true},
      {"paused far away", {{0, 0, 0}, {10, 0, 0}}, {0, 0, 0}, 16.0f, true, false, false, {0, 0, 0}, false},
      // A vertical segment turns only when facing along the slope.
      {"vertical, flat facing", {{0, 0, 0}, {0, 10, 0}}, {0, 0, 0}, 16.0f, false, false, false, {0, 1, 0}, true},
      {"vertical, along the slope", {{0, 0, 0}, {0, 10, 0}}, {0, 0, 0}, 16.0f, false, true, false, {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    walker->SetPath(c.path);
    walker->ResetProgress();
    walker->FaceAlongSlope = c.faceAlongSlope;
    walker->SetSpeed(c.speed);
    walker->GetTransform().SetPosition(c.start);
    walker->GetTransform().SetRotation(turned);
    if (c.paused) GameClock::Pause();
    Frame();
    EXPECT_EQ(walker->Step(), c.arrived) << c.name;
    const engine::Vector3 at = walker->GetTransform().Position();
    EXPECT_NEAR((at - c.end).Magnitude(), 0.0f, 1e-4f) << c.name;
    const bool kept = engine::Quaternion::Angle(walker->GetTransform().Rotation(), turned) < 1e-3f;
    EXPECT_EQ(kept, c.rotationKept) << c.name;
    if (c.paused) GameClock::SetNormalSpeed();
  }
  // The single point's progress: a positive distance over a length of 0.
  walker->SetPath({{5, 0, 5}});
  walker->ResetProgress();
  walker->SetSpeed(16.0f);
  Frame();
  walker->Step();
  EXPECT_TRUE(std::isinf(walker->progress));
}

}  // namespace
}  // namespace gamecore
