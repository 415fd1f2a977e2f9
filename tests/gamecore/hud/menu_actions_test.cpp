// Tests of the overlay's actions: one unload for two closes, and where the game page opens.
#include "gamecore/hud/menu_actions.h"

#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "gamecore/hud/dialog_names.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Loads a scene that holds just the overlay's MenuActions and counts scene unloads from then on.
// The counter subscribes after the load has had two frames, so it sees what a test causes and not
// the setup.
class MenuActionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::SceneRegistry::Register(dialog_names::kOverlayScene, [] {
      engine::GameObject::Create("Overlay")->AddComponent<MenuActions>();
    });
    engine::SceneManager::LoadSceneAsync(dialog_names::kOverlayScene);
    StepFrames(2);
    unloadCounter = engine::SceneManager::SceneUnloaded().Subscribe(
        engine::Delegate<void(engine::Scene)>::Lambda([this](engine::Scene) { ++unloads; }));
  }
  void TearDown() override {
    // Drops the subscription before the base teardown, so a scene unloaded there no longer calls
    // the lambda that captured this fixture.
    unloadCounter = engine::Subscription();
    GameTest::TearDown();
  }
  int unloads = 0;
  engine::Subscription unloadCounter;
};

// Both closes come before any frame passes, so the second one arrives while the first unload is
// still pending.
TEST_F(MenuActionsTest, BackTwiceUnloadsTheOverlayOnce) {
  ASSERT_TRUE(MenuActions::IsAvailable());
  MenuActions::Instance()->CloseOnce();
  MenuActions::Instance()->CloseOnce();
  StepFrames(3);
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(MenuActions::IsAvailable());
}

// The replaced opener records the address instead of launching anything, which also shows that
// exactly one request is made.
TEST_F(MenuActionsTest, WithoutSteamTheGamePageOpensThroughThePlatformServices) {
  std::vector<std::string> opened;
  PlatformServices::SetSystemUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
  MenuActions::Instance()->OpenGamePage();
  EXPECT_EQ(opened, std::vector<std::string>{dialog_names::kGamePageUrl});
}

}  // namespace
}  // namespace gamecore::testing
