// Tests of the idle timeout: the countdown and what holds it, the demo's enter and leave over
// the title scene, input while the demo loads or leaves, and the level store's index.
#include "gamecore/hud/idle_timeout.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/hud/hud_scenes.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/timeline/playable_director.h"
#include "gamecore/core/level_store.h"
#include "gamecore/hud/dialog_names.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using Phase = IdleTimeout::Phase;

class IdleTimeoutTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::GameObject::Create("Mode detector")->AddComponent<InputModeDetector>();
    loaded_ = engine::SceneManager::SceneLoaded().Subscribe(engine::Delegate<void(engine::Scene)>::Lambda(
        [this](engine::Scene scene) { names_[scene.Handle()] = scene.Name(); }));
    unloaded_ = engine::SceneManager::SceneUnloaded().Subscribe(engine::Delegate<void(engine::Scene)>::Lambda(
        [this](engine::Scene scene) { ++unloads[names_[scene.Handle()]]; }));
  }

  void TearDown() override {
    loaded_ = engine::Subscription();
    unloaded_ = engine::Subscription();
    InputTest::TearDown();
  }

  // The title scene loaded, its idle object switched on as the end of the boot does.
  void LoadTitle() {
    engine::SceneManager::LoadSceneAsync(content::kTitleScene);
    Frame();
    menu = FrontEndMenu::Instance();
    ASSERT_NE(menu, nullptr);
    Frame();  // the menu's start opens the level list without an account
    for (const engine::Ref<ExclusiveQuillPanel>& tab : menu->MenuTabs) {
      const int id = static_cast<int>(tab->Page);
      tab->TabButton->OnClick().Add(engine::Delegate<void()>::Lambda([this, id] { clicks.push_back(id); }));
    }
    idle = IdleTimeout::Instance();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->GetGameObject().ActiveSelf());
    idle->GetGameObject().SetActive(true);
  }

  LevelStore* MakeStore() {
    LevelStore* store = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    store->records.resize(LevelStore::kSlotCount);
    for (auto& record : store->records) record = LevelRecord();
    store->records[2]->lives = 7;  // an older demo's record
    store->currentIndex = 1;
    return store;
  }

  // Frames until the phase is reached (at most limit); the frames stepped.
  int FramesUntil(Phase phase, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (idle->CurrentPhase() == phase) return i;
    }
    return -1;
  }

  static bool DemoLoaded() {
    return engine::SceneManager::GetSceneByName(dialog_names::kDemoSceneA).IsValid() &&
           engine::SceneManager::GetSceneByName(dialog_names::kDemoSceneB).IsValid();
  }

  FrontEndMenu* menu = nullptr;
  IdleTimeout* idle = nullptr;
  std::vector<int> clicks;
  std::map<std::string, int> unloads;

 private:
  std::map<int, std::string> names_;  // scene handle -> name, from the load
  engine::Subscription loaded_;
  engine::Subscription unloaded_;
};

TEST_F(IdleTimeoutTest, WithoutAnInstanceTheModeIsOff) { EXPECT_FALSE(IdleTimeout::IsIdleModeActive()); }

TEST_F(IdleTimeoutTest, NoInputEntersInThe600thUpdateWhilePausedToo) {
  LoadTitle();
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(FramesUntil(Phase::Entering), 600);
  EXPECT_TRUE(IdleTimeout::IsIdleModeActive());
}

// What keeps the countdown from expiring, one case each.
enum class Hold { PadButton, Key, MouseMoving, CameraRig, Overlay };

std::string HoldName(const ::testing::TestParamInfo<Hold>& info) {
  static constexpr std::array<const char*, 5> kNames = {"PadButton", "Key", "MouseMoving", "CameraRig", "Overlay"};
  return kNames[static_cast<std::size_t>(info.param)];
}

class IdleTimeoutHoldTest : public IdleTimeoutTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(IdleTimeoutHoldTest, HoldsTheCountdown) {
  LoadTitle();
  std::shared_ptr<engine::Gamepad> pad;
  switch (GetParam()) {
    case Hold::PadButton:
      pad = AssignedPad();
      PadButton(*pad, engine::GamepadButton::South, true);
      break;
    case Hold::Key: Key(engine::Key::A, true); break;
    case Hold::MouseMoving: break;
    case Hold::CameraRig:  // a level's camera rig, as the demo's camera scene holds one
      engine::SceneManager::LoadSceneAsync(dialog_names::kDemoSceneB);
      break;
    case Hold::Overlay: engine::SceneManager::LoadSceneAsync(dialog_names::kOverlayScene); break;
  }
  for (int i = 0; i < 900; ++i) {
    if (GetParam() == Hold::MouseMoving) MouseMove(static_cast<float>(i % 2) * 40.0f + 10.0f, 10.0f);
    Frame();
  }
  EXPECT_EQ(idle->CurrentPhase(), Phase::Counting);
  EXPECT_FALSE(IdleTimeout::IsIdleModeActive());
}

INSTANTIATE_TEST_SUITE_P(Holds, IdleTimeoutHoldTest,
                         ::testing::Values(Hold::PadButton, Hold::Key, Hold::MouseMoving, Hold::CameraRig,
                                           Hold::Overlay),
                         HoldName);

TEST_F(IdleTimeoutTest, TheDemoHidesTheMenuHandsTheCameraOverAndLeavesOnInput) {
  LevelStore* store = MakeStore();
  LoadTitle();
  ASSERT_GT(FramesUntil(Phase::Demo), 0);
  EXPECT_TRUE(DemoLoaded());
  EXPECT_EQ(store->currentIndex, 2);
  EXPECT_EQ(store->records[2]->lives, 0);  // a fresh record in the scratch slot
  CameraRig* rig = CameraRig::Instance();
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->Enabled());
  EXPECT_TRUE(rig->GetComponent<engine::CameraBrain>()->Enabled());
  EXPECT_TRUE(rig->GetComponent<engine::PlayableDirector>()->Enabled());
  EXPECT_FALSE(HoverTarget::HoveringEnabled());
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
  EXPECT_FALSE(menu->MenuRoot->ActiveSelf());
  EXPECT_FALSE(menu->UserPageRoot->ActiveSelf());
  for (const auto& page : menu->LevelListObjects) EXPECT_FALSE(page->ActiveSelf());
  EXPECT_TRUE(idle->GetGameObject().ActiveInHierarchy());

  // The demo runs until input.
  StepFrames(900);
  EXPECT_EQ(idle->CurrentPhase(), Phase::Demo);
  Key(engine::Key::Space, true);
  Frame();
  Key(engine::Key::Space, false);
  EXPECT_EQ(idle->CurrentPhase(), Phase::Leaving);
  ASSERT_GT(FramesUntil(Phase::Counting), 0);
  EXPECT_FALSE(IdleTimeout::IsIdleModeActive());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(dialog_names::kDemoSceneA).IsValid());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(dialog_names::kDemoSceneB).IsValid());
  EXPECT_EQ(store->currentIndex, 1);  // the index from before the demo
  ASSERT_TRUE(store->records[2]);
  EXPECT_EQ(store->records[2]->lives, 0);  // the demo's record stays
  EXPECT_TRUE(HoverTarget::HoveringEnabled());
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
  EXPECT_TRUE(menu->MenuRoot->ActiveSelf());
  // Counting again from ten seconds.
  EXPECT_EQ(FramesUntil(Phase::Entering), 600);
}

TEST_F(IdleTimeoutTest, InputWhileLoadingOrLeavingLeavesOnceAndUnloadsEachSceneOnce) {
  LevelStore* store = MakeStore();
  LoadTitle();
  ASSERT_EQ(FramesUntil(Phase::Entering), 600);
  ASSERT_FALSE(DemoLoaded());
  // Held from while the scenes load until after the leave: every frame has input. (A button
  // the title menu does not act on: the menu is still up while the demo loads.)
  auto pad = AssignedPad();
  PadButton(*pad, engine::GamepadButton::DpadUp, true);
  ASSERT_GT(FramesUntil(Phase::Counting), 0);
  StepFrames(10);
  PadButton(*pad, engine::GamepadButton::DpadUp, false);
  Frame();
  EXPECT_EQ(unloads[dialog_names::kDemoSceneA], 1);
  EXPECT_EQ(unloads[dialog_names::kDemoSceneB], 1);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  EXPECT_EQ(store->currentIndex, 1);
  EXPECT_FALSE(IdleTimeout::IsIdleModeActive());
  EXPECT_EQ(idle->CurrentPhase(), Phase::Counting);
}

}  // namespace
}  // namespace gamecore::testing
