// The game start: the scene chain from the title into a level, in play or edit mode, and its
// three wrappers. One start runs at a time: a start asked for while another runs (one Enter
// reaching both the page step and the button's submit) ends at once.
#include <stdexcept>

#include "engine/core/scene_manager.h"
#include "engine/coro/waits.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {
namespace {

// Holds the running flag for the routine's life; every exit (end, exception, stop) clears it.
class StartingGuard {
 public:
  explicit StartingGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~StartingGuard() { flag_ = false; }
  StartingGuard(const StartingGuard&) = delete;
  StartingGuard& operator=(const StartingGuard&) = delete;

 private:
  bool& flag_;
};

LevelRecord& CurrentRecordOrThrow() {
  LevelStore* store = LevelStore::Instance();
  if (store == nullptr) throw std::runtime_error("FrontEndMenu: no level store for the game start");
  LevelRecord* record = store->GetCurrent();
  if (record == nullptr) throw std::runtime_error("FrontEndMenu: the level store has no current record");
  return *record;
}

StepProgressBar& BarOrThrow() {
  StepProgressBar* bar = StepProgressBar::Instance();
  if (bar == nullptr) throw std::runtime_error("FrontEndMenu: the loading scene has no progress bar");
  return *bar;
}

void SetStep(int step) {
  StepProgressBar& bar = BarOrThrow();
  if (bar.Step != step) bar.SetStep(step);
}

int Segment(int base, const engine::AsyncOperation& operation) {
  return base + static_cast<int>(operation.Progress() * 100.0f);
}

void SetLoadingView(bool enabled) {
  if (engine::Component* view = BarOrThrow().LoadingView.Get()) view->SetEnabled(enabled);
}

}  // namespace

bool& FrontEndMenu::StartingFlag() {
  static bool starting = false;
  return starting;
}

bool FrontEndMenu::IsGameStarting() { return StartingFlag(); }

engine::Coroutine FrontEndMenu::StartGameRoutine(MapLayoutRecord layout, bool edit) {
  if (StartingFlag()) co_return;
  const StartingGuard guard(StartingFlag());
  // 1-2: an empty pool, then the loading scene over the title.
  PrefabPool::Clear();
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(core_names::kLoadingScene);
  while (!operation->IsDone()) co_await engine::NextFrame();
  // 3.
  BarOrThrow().SetStep(0);
  BarOrThrow().SetTotal(menu_names::kLoadingSteps);
  // 4: the title menu hides.
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) {
    menu->GetGameObject().SetActive(false);
    if (engine::GameObject* root = menu->MenuRoot.Get()) root->SetActive(false);
    CollectionExtensions::SetAllActive(menu->LevelListObjects, false);
    if (engine::GameObject* userRoot = menu->UserPageRoot.Get()) userRoot->SetActive(false);
  }
  // 5-6.
  SetLoadingView(true);
  LevelRecord* record = &CurrentRecordOrThrow();
  if (!edit) record->layout = layout;
  // 7-8: the game-start scene.
  operation = engine::SceneManager::LoadSceneAsync(menu_names::kGameStartScene);
  while (!operation->IsDone()) {
    if (CameraRig::Instance() != nullptr) SetLoadingView(false);
    SetStep(Segment(0, *operation));
    co_await engine::NextFrame();
  }
  SetLoadingView(false);
  SetStep(100);
  // 9.
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->SetCurrentPage(edit ? MenuPage::LevelListPage : MenuPage::UserPage);
  // 10: the content scene.
  operation = engine::SceneManager::LoadSceneAsync(edit ? menu_names::kEditContentScene : menu_names::kPlayContentScene);
  while (!operation->IsDone()) {
    SetStep(Segment(100, *operation));
    co_await engine::NextFrame();
  }
  // 11-12: the level scene.
  operation = engine::SceneManager::LoadSceneAsync(core_names::kLevelScene);
  while (!operation->IsDone()) {
    co_await engine::NextFrame();
    SetStep(Segment(200, *operation));
  }
  SetStep(menu_names::kLoadingSteps);
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(core_names::kLevelScene));
  // 13.
  record = &CurrentRecordOrThrow();
  // A level left before its first placement has no saved board (a saved board always holds the
  // start tile): it starts anew rather than restore an empty board with no lives and no tile.
  const bool resume = record->inProgress && !record->snapshot.content.tiles.empty();
  SessionController* session = SessionController::Instance();
  if (session == nullptr) throw std::runtime_error("FrontEndMenu: the level scene has no session controller");
  if (edit) {
    // 14.
    session->OpenLayoutInEditor(layout);
    co_await engine::NextFrame();
    for (const engine::Ref<HexTile>& tile : HexGridRegistry::GetTiles()) {
      if (HexTile* live = tile.Get()) live->JoinGroup(false);
    }
    PlacementFitIndex::Rebuild();
  } else {
    // 15-16.
    if (resume) {
      co_await session->RestoreSessionRoutine(record->snapshot, true);
    } else {
      co_await session->NewLevelRoutine();
    }
    while (MapManager::IsBusy()) co_await engine::NextFrame();
    if (!resume) {
      PlacementFitIndex::Rebuild();
      CameraRig* rig = CameraRig::Instance();
      if (rig == nullptr) throw std::runtime_error("FrontEndMenu: the level has no camera rig");
      rig->ResetView();
    }
  }
  // 17-18.
  engine::SceneManager::UnloadSceneAsync(core_names::kLoadingScene);
  if (!edit && !resume) {
    if (SessionController* live = SessionController::Instance()) live->StartLevelIntro();
  }
}

engine::Coroutine FrontEndMenu::PlayLayoutRoutine(MapLayoutRecord layout) {
  co_await StartGameRoutine(std::move(layout), false);
}

engine::Coroutine FrontEndMenu::PlayFromStartRoutine(MapLayoutRecord layout) {
  if (LevelStore* store = LevelStore::Instance()) {
    if (LevelRecord* record = store->GetCurrent()) record->inProgress = false;
  }
  co_await StartGameRoutine(std::move(layout), false);
}

engine::Coroutine FrontEndMenu::EditLayoutRoutine(MapLayoutRecord layout) {
  co_await StartGameRoutine(std::move(layout), true);
}

}  // namespace gamecore
