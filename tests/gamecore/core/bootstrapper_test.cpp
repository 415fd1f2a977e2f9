// The bootstrapper's wake settings, its long-frame correction before the game manager exists,
// and the intro routine.
#include "gamecore/core/bootstrapper.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/input/input_state.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class BootstrapperTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The boot routine stops at the data scene's wait for the settings store.
    engine::SceneRegistry::Register(Bootstrapper::kServicesScene, [] {});
    engine::SceneRegistry::Register(Bootstrapper::kDataScene, [] {});
  }
  void TearDown() override {
    InputState::Shutdown();
    GameTest::TearDown();
  }
  // Fields are set while the object is inactive; activating it wakes the component.
  Bootstrapper* Boot(std::vector<IntroPanel> panels = {}) {
    auto* object = engine::GameObject::Create("boot");
    object->SetActive(false);
    auto* boot = object->AddComponent<Bootstrapper>();
    finished = engine::GameObject::Create("intro finished");
    finished->SetActive(false);
    boot->introFinishedObject = finished;
    boot->introPanels = std::move(panels);
    object->SetActive(true);
    return boot;
  }
  engine::GameObject* finished = nullptr;
};

TEST_F(BootstrapperTest, StreamingBudgetIsHalfTheGraphicsMemoryButAtLeast512) {
  EXPECT_EQ(Bootstrapper::StreamingBudgetFor(600.0f), 512.0f);
  EXPECT_EQ(Bootstrapper::StreamingBudgetFor(4096.0f), 2048.0f);
  EXPECT_EQ(Bootstrapper::StreamingBudgetFor(std::numeric_limits<float>::quiet_NaN()), 512.0f);
  engine::SystemInfo::SetGraphicsMemorySize(4096);
  Boot();
  EXPECT_EQ(engine::QualitySettings::StreamingMipmapsMemoryBudget(), 2048.0f);
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 1);
  EXPECT_NE(Bootstrapper::Instance(), nullptr);
}

TEST_F(BootstrapperTest, LongFramesPostponeTheConnectUntilTheGameManagerExists) {
  Boot();
  StepFrames(2);
  const double before = PlatformServices::GetRegistry().lastConnectTime;
  StepFrames(1, 0.999);
  EXPECT_EQ(PlatformServices::GetRegistry().lastConnectTime, before);
  StepFrames(1, 1.0);
  EXPECT_DOUBLE_EQ(PlatformServices::GetRegistry().lastConnectTime, before + 1.0);
  engine::GameObject::Create("manager")->AddComponent<GameManager>();
  StepFrames(1, 0.5);
  const double withManager = PlatformServices::GetRegistry().lastConnectTime;
  StepFrames(1, 1.0);
  // Only the game manager's own correction runs now: once for the frame.
  EXPECT_DOUBLE_EQ(PlatformServices::GetRegistry().lastConnectTime, withManager + 1.0);
}

TEST_F(BootstrapperTest, IntroWithoutPanelsFinishesAtOnce) {
  Boot();
  StepFrames(1);
  EXPECT_TRUE(finished->ActiveSelf());
}

// Without loading finished the intro shows every panel for its full duration, entries
// appearing at their times (one at or past the duration never appears).
TEST_F(BootstrapperTest, IntroShowsEachPanelForItsDuration) {
  auto* first = engine::GameObject::Create("first");
  auto* second = engine::GameObject::Create("second");
  auto* early = engine::GameObject::Create("early");
  auto* never = engine::GameObject::Create("never");
  for (auto* o : {first, second, early, never}) o->SetActive(false);
  Boot({IntroPanel{first, 0.5f, {IntroEntry{early, 0.2f}, IntroEntry{never, 0.5f}}}, IntroPanel{second, 0.5f, {}}});
  StepFrames(1, 0.1);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(early->ActiveSelf());
  StepFrames(3, 0.1);
  EXPECT_TRUE(early->ActiveSelf());
  StepFrames(3, 0.1);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_FALSE(finished->ActiveSelf());
  StepFrames(6, 0.1);
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_TRUE(finished->ActiveSelf());
  EXPECT_FALSE(never->ActiveSelf());
}

}  // namespace
}  // namespace gamecore
