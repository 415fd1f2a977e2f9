// RingSpawner: spawns on the ring around a mean interval of engine time, facing the centre with
// the lifetime set before it shows; none at time scale 0; a disabled spawner waits afresh; an
// interval of 0 is refused.
#include "gamecore/presentation/ring_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/presentation/material_fader.h"
#include "gamecore/presentation/timed_fade_out.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;

class RingSpawnerTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Random::InitState(5);
    // The decoration stays inactive in its prefab: its fade-out must not start before the
    // spawner has set the delay.
    prefab = engine::PrefabRegistry::Register("Ring Decoration", [this] {
      auto* root = GameObject::Create("Ring Decoration");
      root->SetActive(false);
      root->AddComponent<engine::Renderer>()->SetSharedMaterials(
          {engine::Ref<engine::Material>(engine::Material::Create("glow", "Lit"))});
      root->AddComponent<MaterialFader>();
      root->AddComponent<TimedFadeOut>();
      root->AddComponent<DelayedPoolReturn>();
      spawned.push_back(root);
      return root;
    });
  }
  RingSpawner* MakeSpawner(float interval = 60.0f) {
    auto* object = GameObject::Create("Spawner");
    object->SetActive(false);
    object->GetTransform().SetPosition({100.0f, 5.0f, -20.0f});
    auto* spawner = object->AddComponent<RingSpawner>();
    spawner->prefab = prefab;
    spawner->interval = interval;
    object->SetActive(true);
    return spawner;
  }
  // Steps 1/60 s frames until a new copy is made, at most maxSeconds; the seconds it took. The
  // copies destroy themselves after their fade, so each spawn makes a new one.
  double UntilSpawn(double maxSeconds) {
    const std::size_t before = spawned.size();
    double t = 0.0;
    while (t < maxSeconds && spawned.size() == before) {
      StepFrames(1, 1.0 / 60.0);
      t += 1.0 / 60.0;
    }
    return t;
  }
  std::size_t ShownCount() const {
    std::size_t n = 0;
    for (const auto& copy : spawned) n += copy.IsAlive() && copy->ActiveSelf() ? 1 : 0;
    return n;
  }

  engine::PrefabRef prefab;
  std::vector<engine::Ref<GameObject>> spawned;
};

TEST_F(RingSpawnerTest, SpawnsEveryFiftyFourToSixtySixSecondsOnTheRingFacingIn) {
  MakeSpawner();
  for (int i = 0; i < 3; ++i) {
    const double waited = UntilSpawn(70.0);
    EXPECT_GE(waited, 54.0 - 1.0 / 60.0) << i;
    EXPECT_LE(waited, 66.0 + 1.0 / 60.0) << i;
    GameObject* copy = spawned.back().Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    const engine::Vector3 offset = copy->GetTransform().Position() - engine::Vector3{100.0f, 5.0f, -20.0f};
    EXPECT_NEAR(offset.Magnitude(), 10.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
    const engine::Vector3 facing = copy->GetTransform().Rotation() * engine::Vector3::Forward();
    EXPECT_NEAR(engine::Vector3::Dot(facing, offset.Normalized()), -1.0f, 1e-4f) << "faces the centre";
    EXPECT_FLOAT_EQ(copy->GetComponent<TimedFadeOut>()->delay, 10.0f);
  }
}

TEST_F(RingSpawnerTest, NothingAtTimeScaleZeroAndADisabledSpawnerStartsAFreshTimer) {
  RingSpawner* spawner = MakeSpawner();
  engine::Time::SetTimeScale(0.0f);
  StepFrames(60 * 80, 1.0 / 60.0);
  EXPECT_EQ(ShownCount(), 0u);
  engine::Time::SetTimeScale(1.0f);
  StepFrames(60 * 50, 1.0 / 60.0);
  spawner->SetEnabled(false);
  StepFrames(60 * 30, 1.0 / 60.0);
  EXPECT_EQ(ShownCount(), 0u) << "disabled mid-wait: no spawn";
  spawner->SetEnabled(true);
  const double waited = UntilSpawn(70.0);
  EXPECT_GE(waited, 54.0 - 1.0 / 60.0) << "a fresh timer, not the rest of the old one";
}

TEST_F(RingSpawnerTest, AnIntervalOfZeroOrLessIsRefusedWithOneError) {
  ExpectLog(engine::LogType::Error, "RingSpawner on 'Spawner'");
  MakeSpawner(0.0f);
  StepFrames(10, 1.0 / 60.0);
  EXPECT_TRUE(spawned.empty());
}

}  // namespace
}  // namespace gamecore
