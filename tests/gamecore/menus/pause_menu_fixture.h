// A level started from the real title menu, with the services the pause menu calls: the game
// manager (frame input, back action, coroutine host), the level store, the coroutine runner,
// the message dialog and a recording sound pool.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "content/hud/dialog_ui.h"
#include "content/menus/title_menu.h"
#include "content/register_all.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/jobs/job_system.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/map_layout_reader.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {

// Writes down each frame's loading-bar step while a 300-step bar is up.
class QuitBarWatcher : public engine::Component {
 public:
  // Holds one entry per change, not per frame: frames showing 0, 0, 100, 100 leave 0, 100. Play()
  // and Edit() empty it at their end, so a test sees the quit's steps without those of the load
  // before it.
  std::vector<int> steps;

 protected:
  void LateUpdate() override {
    const StepProgressBar* bar = StepProgressBar::Instance();
    // Bars with another total are skipped, so only a bar counting to kLoadingSteps is noted.
    if (bar == nullptr || bar->Total != menu_names::kLoadingSteps) return;
    // Comparing with the last entry alone lets a value come back later: a bar that starts over
    // adds a second 0, which tests can count.
    if (steps.empty() || steps.back() != bar->Step) steps.push_back(bar->Step);
  }
};

inline MapLayoutRecord TinyLayout() {
  // The extra parentheses around the first iterator argument keep the next statement from being
  // parsed as a function declaration.
  std::ifstream in(content::ContentDirectory() / "layouts" / "builtin-small.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return MapLayoutReader::Read(text, "builtin-small")->layout;
}

class PauseMenuFixture : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    // Two load frames per scene, so each load and unload shows its halfway step.
    for (const char* scene : {core_names::kLoadingScene, menu_names::kGameStartScene, menu_names::kPlayContentScene,
                              menu_names::kEditContentScene, core_names::kLevelScene}) {
      // The entry is looked up first because registering again needs its builder; only the frame
      // count changes.
      const engine::SceneEntry* entry = engine::SceneRegistry::Find(scene);
      ASSERT_NE(entry, nullptr) << scene;
      engine::SceneRegistry::Register(scene, entry->builder, 2);
    }
    auto* services = engine::GameObject::Create("Services");
    manager = services->AddComponent<GameManager>();
    levels = services->AddComponent<LevelStore>();
    services->AddComponent<CoroutineRunner>();
    services->AddComponent<AssetReferenceHub>();
    sounds = services->AddComponent<FakeSfxPool>();
    events = services->AddComponent<engine::ui::EventSystem>();
    watcher = services->AddComponent<QuitBarWatcher>();
    dialog = content::BuildMessageDialog(services);
    // The gamepad pointer hosts the selection's next-frame routines.
    services->AddComponent<VirtualPointerInput>()->SetEnabled(false);
    // The services get one frame to themselves before the records are set and the title menu is
    // built.
    Frame();
    // One default record at index 0 gives the store a current level, which tests read through
    // GetCurrent().
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    {
      // The build scope closes with this block, before the next frame runs.
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    Frame();
  }

  void TearDown() override {
    for (const char* scene : {core_names::kLevelScene, menu_names::kPlayContentScene, menu_names::kEditContentScene,
                              menu_names::kGameStartScene, menu_names::kCreditsScene}) {
      // A test may end in the title, a level or the editor, so only scenes that are still valid
      // are unloaded.
      if (engine::SceneManager::GetSceneByName(scene).IsValid()) engine::SceneManager::UnloadSceneAsync(scene);
    }
    // The unloads are asynchronous; these frames let them proceed before the registry is cleared
    // and the base class tears down.
    StepFrames(4);
    ObjectiveRegistry::Clear();
    InputTest::TearDown();
  }

  // Runs the routine on the game manager until it ends.
  void Run(engine::Coroutine routine) {
    const engine::CoroutineHandle handle = manager->StartCoroutine(std::move(routine));
    // The handle is polled frame by frame, with 900 as the limit for a routine that does not end.
    TW_STEP_UNTIL(!handle.IsRunning(), 900);
  }

  // Starts the layout and confirms its intro message.
  void Play(MapLayoutRecord layout) {
    Run(menu->PlayFromStartRoutine(std::move(layout)));
    StepFrames(2);
    // At most four messages are confirmed, with three frames after each one for the next to
    // appear. A layout without a message leaves the loop at once.
    for (int i = 0; i < 4 && dialog->IsOpen(); ++i) {
      dialog->OnFirstButton();
      StepFrames(3);
    }
    watcher->steps.clear();
  }
  // Ends like Play() but confirms no message, so a dialog that opens on entering the editor would
  // stay up.
  void Edit(MapLayoutRecord layout) {
    Run(menu->EditLayoutRoutine(std::move(layout)));
    StepFrames(2);
    watcher->steps.clear();
  }

  // Needs a running level or editor, since the UI root is used without a null check.
  PauseMenu* Open() {
    UiRoot::Instance()->PauseMenuObject->SetActive(true);
    return PauseMenu::Instance();
  }

  // Down and up each get their own frame, so two presses in a row are seen as two separate ones.
  void Press(InputKey key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }

  // A button without a root counts as hidden. Only the root's own active flag is read, not that of
  // its parents.
  static bool Shown(const PauseMenuButton& button) { return button.root && button.root->ActiveSelf(); }

  // The pointers below are set in SetUp() and not deleted here: the components belong to their
  // engine objects.
  GameManager* manager = nullptr;
  LevelStore* levels = nullptr;
  FakeSfxPool* sounds = nullptr;
  engine::ui::EventSystem* events = nullptr;
  QuitBarWatcher* watcher = nullptr;
  MessageDialog* dialog = nullptr;
  FrontEndMenu* menu = nullptr;
};

}  // namespace gamecore::testing
