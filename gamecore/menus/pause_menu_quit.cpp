// Leaving a level for the title menu: the scenes unloaded behind the loading bar, the music
// switched, the title menu brought back on the page that fits; and the two routines built on
// it, test play of the edited layout and the return from a test play to the editor.
#include <memory>
#include <stdexcept>

#include "engine/core/scene_manager.h"
#include "engine/coro/waits.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/music_fader.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {
namespace {

// Holds the running flag for the routine's life: an exception on the way or a stopped routine
// clears it too, so a later quit still works.
class RunningGuard {
 public:
  RunningGuard() { PauseMenu::QuitToTitleRunning() = true; }
  ~RunningGuard() { PauseMenu::QuitToTitleRunning() = false; }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;
};

// The bar of the loading scene, which the routine loaded itself.
StepProgressBar& Bar() {
  StepProgressBar* bar = StepProgressBar::Instance();
  if (bar == nullptr) throw std::runtime_error("PauseMenu: the loading scene has no progress bar");
  return *bar;
}

void ShowStep(int step) {
  StepProgressBar& bar = Bar();
  bar.SetStep(step);
}

int Segment(int base, const engine::AsyncOperation& operation) {
  return base + static_cast<int>(operation.Progress() * 100.0f);
}

void SetView(const engine::Ref<engine::Component>& view, bool enabled) {
  if (engine::Component* live = view.Get()) live->SetEnabled(enabled);
}

LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

}  // namespace

void PauseMenu::StartQuitToTitle() {
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->PauseMenuObject) {
    root->PauseMenuObject->SetActive(false);
  }
  if (GameManager* manager = GameManager::Instance()) manager->StartCoroutine(QuitToTitleRoutine());
}

engine::Coroutine PauseMenu::QuitToTitleRoutine() {
  // 1.
  if (QuitToTitleRunning()) co_return;
  const RunningGuard guard;
  // 2.
  PlacementFitIndex::ClearReady();
  PrefabPool::Clear();
  // 3.
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(core_names::kLoadingScene);
  while (!operation->IsDone()) co_await engine::NextFrame();
  // 4.
  const engine::Ref<engine::Component> loadingView = Bar().LoadingView;
  Bar().SetStep(0);
  Bar().SetTotal(menu_names::kLoadingSteps);
  // 5.
  bool wasEditing = false;
  std::string editedLevelId;
  if (const SessionController* session = SessionController::Instance()) {
    wasEditing = session->IsEditing();
    editedLevelId = session->editedLayout.levelId;
  }
  // 6.
  ObjectiveRegistry::Clear();
  // 7. A scene that is not loaded gives no operation: the routine goes straight on.
  operation = engine::SceneManager::UnloadSceneAsync(menu_names::kGameStartScene);
  if (operation) {
    while (!operation->IsDone()) {
      ShowStep(Segment(0, *operation));
      co_await engine::NextFrame();
    }
    ShowStep(Segment(0, *operation));
  }
  // 8.
  operation = engine::SceneManager::UnloadSceneAsync(core_names::kLevelScene);
  if (operation) {
    while (!operation->IsDone()) {
      if (CameraRig::Instance() == nullptr) SetView(loadingView, true);
      ShowStep(Segment(100, *operation));
      co_await engine::NextFrame();
    }
    ShowStep(Segment(100, *operation));
  }
  // 9.
  SetView(loadingView, true);
  // 10.
  if (GameManager* manager = GameManager::Instance()) {
    engine::AudioSource* first = manager->levelMusicSource.Get();
    if (first != nullptr && first->IsPlaying()) {
      if (MusicFader* fader = manager->levelMusicFader.Get()) fader->FadeOut();
    }
    manager->PlayRandomTrack();
  }
  // 11.
  if (!wasEditing) GameHud::CloseCurrentPopup();
  operation = engine::SceneManager::UnloadSceneAsync(wasEditing ? menu_names::kEditContentScene
                                                                : menu_names::kPlayContentScene);
  if (operation) {
    while (!operation->IsDone()) {
      ShowStep(Segment(200, *operation));
      co_await engine::NextFrame();
    }
    ShowStep(Segment(200, *operation));
  }
  // 12.
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(menu_names::kTitleScene));
  // 13.
  SetView(loadingView, false);
  engine::SceneManager::UnloadSceneAsync(core_names::kLoadingScene);
  // 14.
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu != nullptr) {
    if (engine::GameObject* root = menu->MenuRoot.Get()) root->SetActive(true);
    menu->GetGameObject().SetActive(true);
    menu->ClickButton(static_cast<std::int32_t>(wasEditing ? MenuPage::UserPage : MenuPage::LevelListPage));
    // 15.
    const LevelRecord* record = CurrentRecord();
    if (wasEditing) {
      menu->ReloadUserLayout(editedLevelId);
    } else if (record != nullptr && record->layout.thumbnailKeyEnabled) {
      menu->ReloadUserLayout(record->layout.levelId);
    }
    // 16.
    menu->RefreshBuiltInButtons();
    // 17.
    if (PlatformServices::AreOnlineFeaturesEnabled()) CoroutineRunner::Run(menu->CatalogueRoutine());
  }
  // 18: the guard clears the flag.
}

void PauseMenu::SaveAndTestPlay() {
  Close();
  SaveLayout();
  CoroutineRunner::Run(TestPlayRoutine(BuildEditedLayoutCopy()));
}

void PauseMenu::ReturnToEditor() {
  Close();
  const LevelRecord* record = CurrentRecord();
  CoroutineRunner::Run(ReturnToEditorRoutine(record != nullptr ? record->layout.levelId : std::string()));
}

engine::Coroutine PauseMenu::TestPlayRoutine(MapLayoutRecord layout) {
  co_await QuitToTitleRoutine();
  layout.thumbnailKeyEnabled = true;
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr) co_return;
  co_await menu->PlayFromStartRoutine(std::move(layout));
}

engine::Coroutine PauseMenu::ReturnToEditorRoutine(std::string levelId) {
  co_await QuitToTitleRoutine();
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr) co_return;
  MapLayoutRecord layout = menu->FindUserLayout(levelId);
  // No row with the id (no cloud, or the row not read again yet): the layout the test play ran,
  // which is the current record's, rather than an empty board.
  if (layout.levelId != levelId || levelId.empty()) {
    if (const LevelRecord* record = CurrentRecord(); record != nullptr && record->layout.levelId == levelId) {
      layout = record->layout;
      layout.thumbnailKeyEnabled = false;  // as the layout's own row holds it
    }
  }
  co_await menu->EditLayoutRoutine(std::move(layout));
}

}  // namespace gamecore
