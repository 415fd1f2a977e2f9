// FrontEndMenu's game start: the scene chain and its loading bar, the page it leaves, play from
// the start against resume, edit, and one chain per start.
#include <gtest/gtest.h>

#include <fstream>

#include "content/menus/title_menu.h"
#include "content/register_all.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/economy/objective_registry.h"
#include "engine/jobs/job_system.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/map_layout_reader.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {
namespace {

// Writes down each frame's loading-bar step while a bar is up.
class BarWatcher : public engine::Component {
 public:
  std::vector<int> steps;

 protected:
  void LateUpdate() override {
    const StepProgressBar* bar = StepProgressBar::Instance();
    if (bar == nullptr || bar->Total != menu_names::kLoadingSteps) return;
    if (steps.empty() || steps.back() != bar->Step) steps.push_back(bar->Step);
  }
};

MapLayoutRecord TinyLayout() {
  std::ifstream in(content::ContentDirectory() / "layouts" / "builtin-small.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return MapLayoutReader::Read(text, "builtin-small")->layout;
}

class FrontEndMenuStartTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    // Two load frames per scene of the chain, so each load shows its halfway step.
    for (const char* scene : {core_names::kLoadingScene, menu_names::kGameStartScene, menu_names::kPlayContentScene,
                              menu_names::kEditContentScene, core_names::kLevelScene}) {
      const engine::SceneEntry* entry = engine::SceneRegistry::Find(scene);
      ASSERT_NE(entry, nullptr) << scene;
      engine::SceneRegistry::Register(scene, entry->builder, 2);
    }
    auto* services = engine::GameObject::Create("Services");
    manager = services->AddComponent<GameManager>();
    levels = services->AddComponent<LevelStore>();
    services->AddComponent<CoroutineRunner>();
    services->AddComponent<AssetReferenceHub>();
    services->AddComponent<FakeSfxPool>();
    services->AddComponent<engine::ui::EventSystem>();
    watcher = services->AddComponent<BarWatcher>();
    sounds = services->GetComponent<FakeSfxPool>();
    events = services->GetComponent<engine::ui::EventSystem>();
    loaded_ = engine::SceneManager::SceneLoaded().Subscribe(engine::Delegate<void(engine::Scene)>::Lambda(
        [this](engine::Scene scene) { loadingLoads += scene.Name() == core_names::kLoadingScene ? 1 : 0; }));
    Frame();
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    Frame();
  }

  void TearDown() override {
    // The level goes as quitting to the title takes it down.
    for (const char* scene : {core_names::kLevelScene, menu_names::kPlayContentScene, menu_names::kEditContentScene,
                              menu_names::kGameStartScene}) {
      if (engine::SceneManager::GetSceneByName(scene).IsValid()) engine::SceneManager::UnloadSceneAsync(scene);
    }
    StepFrames(4);
    loaded_ = engine::Subscription();
    ObjectiveRegistry::Clear();
    InputTest::TearDown();
  }

  // Runs the routine on the game manager until it ends.
  void Run(engine::Coroutine routine) {
    const engine::CoroutineHandle handle = manager->StartCoroutine(std::move(routine));
    TW_STEP_UNTIL(!handle.IsRunning(), 600);
  }

  void Press(std::initializer_list<InputKey> keys) {
    for (const InputKey key : keys) Key(key, true);
    Frame();
    for (const InputKey key : keys) Key(key, false);
    Frame();
  }
  // A user row holding layout, selected on the user page.
  LevelButton* SelectUserRow(const MapLayoutRecord& layout) {
    menu->ClickButton(1);
    auto* row = engine::Instantiate(menu->RowPrefab, menu->UserRowParent.Get())->GetComponent<LevelButton>();
    row->SetLayout(layout);
    events->SetSelectedGameObject(&row->GetGameObject());
    return row;
  }

  GameManager* manager = nullptr;
  FakeSfxPool* sounds = nullptr;
  engine::ui::EventSystem* events = nullptr;
  int loadingLoads = 0;
  engine::Subscription loaded_;
  LevelStore* levels = nullptr;
  BarWatcher* watcher = nullptr;
  FrontEndMenu* menu = nullptr;
};

TEST_F(FrontEndMenuStartTest, PlayFromTheStartLoadsTheChainWithTheBarInThirdsAndLeavesPageOne) {
  levels->records[0]->inProgress = true;
  const MapLayoutRecord layout = TinyLayout();
  Run(menu->PlayFromStartRoutine(layout));
  EXPECT_EQ(watcher->steps, (std::vector<int>{0, 50, 100, 150, 250, 300}));
  EXPECT_EQ(menu->CurrentPage(), MenuPage::UserPage);
  EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
  EXPECT_FALSE(menu->MenuRoot->ActiveSelf());
  EXPECT_EQ(levels->records[0]->layout.levelId, layout.levelId);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), core_names::kLevelScene);
  EXPECT_NE(SessionController::Instance(), nullptr);
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());
  StepFrames(3);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsValid());
}

// The layout's own tiles on the board (the held tile and the deck's hidden tiles left out).
std::size_t ActiveBoardTiles() {
  std::size_t count = 0;
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    if (const HexTile* tile = ref.Get(); tile != nullptr && tile->IsActive()) ++count;
  }
  return count;
}

TEST_F(FrontEndMenuStartTest, ALevelLeftBeforeItsFirstPlacementContinuesAsANewLevel) {
  // A new level is in progress from its start, but only a placement saves its board; a level
  // left before then has an empty saved board, and continuing it builds it anew from its layout
  // (restoring the empty board would leave no tile, no lives and nothing in hand).
  const MapLayoutRecord layout = TinyLayout();
  Run(menu->PlayFromStartRoutine(layout));
  LevelRecord& record = *levels->records[0];
  ASSERT_TRUE(record.inProgress);
  EXPECT_TRUE(record.snapshot.content.tiles.empty());
  record.lives = 0;
  Run(menu->PlayLayoutRoutine(layout));
  EXPECT_EQ(ActiveBoardTiles(), layout.content.tiles.size());
  EXPECT_EQ(record.lives, layout.startLives);
  EXPECT_TRUE(record.inProgress);
}

TEST_F(FrontEndMenuStartTest, ANewLevelDropsTheBoardSavedForAnEarlierOne) {
  // A board saved for another level stays in the record after that level ends; a new level
  // must not keep it, or continuing the new one would bring the other board back.
  LevelRecord& record = *levels->records[0];
  TileSaveRecord stale;
  stale.id = 7;
  stale.x = 3;
  stale.y = -2;
  stale.kind = 3;
  record.snapshot.content.tiles = {stale, stale};
  const MapLayoutRecord layout = TinyLayout();
  Run(menu->PlayFromStartRoutine(layout));
  EXPECT_TRUE(record.inProgress);
  EXPECT_TRUE(record.snapshot.content.tiles.empty());
  EXPECT_EQ(ActiveBoardTiles(), layout.content.tiles.size());
}

TEST_F(FrontEndMenuStartTest, EditLeavesTheRecordsLayoutAndPageTwo) {
  MapLayoutRecord kept;
  kept.levelId = "kept";
  levels->records[0]->layout = kept;
  Run(menu->EditLayoutRoutine(FrontEndMenu::BuildNewLayout()));
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  EXPECT_EQ(levels->records[0]->layout.levelId, "kept");
}

TEST_F(FrontEndMenuStartTest, ASecondStartWhileOneRunsEndsAtOnce) {
  const MapLayoutRecord layout = TinyLayout();
  const engine::CoroutineHandle first = manager->StartCoroutine(menu->PlayFromStartRoutine(layout));
  EXPECT_TRUE(FrontEndMenu::IsGameStarting());
  const engine::CoroutineHandle second = manager->StartCoroutine(menu->PlayFromStartRoutine(layout));
  EXPECT_FALSE(second.IsRunning());
  TW_STEP_UNTIL(!first.IsRunning(), 600);
  EXPECT_EQ(watcher->steps, (std::vector<int>{0, 50, 100, 150, 250, 300}));
  // Starts in sequence are not affected.
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());
}

TEST_F(FrontEndMenuStartTest, EnterOnASelectedLevelButtonStartsOneChainThoughTheButtonIsSubmittedToo) {
  LevelButton* first = menu->GroupB[0].Get();
  ASSERT_EQ(first->Layout.levelId, "builtin-small");  // the tiny layout at built-in key 3
  events->SetSelectedGameObject(&first->GetGameObject());
  ASSERT_TRUE(menu->LevelListDetails->IsShownLayoutPlayable());
  Press({InputKey::Enter});
  first->Confirm();  // the same Enter reaching the button
  TW_STEP_UNTIL(!FrontEndMenu::IsGameStarting(), 600);
  EXPECT_EQ(loadingLoads, 1);
  EXPECT_EQ(levels->records[0]->layout.levelId, "builtin-small");
}

TEST_F(FrontEndMenuStartTest, EnterWithoutASelectedButtonLetsTheFramesOtherKeysAct) {
  events->SetSelectedGameObject(nullptr);
  const std::size_t clicks = sounds->played.size();
  Press({InputKey::Enter, InputKey::D});
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::BuiltInGroupA);
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());
  EXPECT_EQ(sounds->played.size(), clicks + 1);
  // Space without an unfinished level only clicks; with one it resumes it.
  Press({InputKey::Space});
  EXPECT_EQ(sounds->played.size(), clicks + 2);
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());
  levels->records[0]->inProgress = true;
  levels->records[0]->layout = TinyLayout();
  Press({InputKey::Space});
  EXPECT_TRUE(FrontEndMenu::IsGameStarting());
  TW_STEP_UNTIL(!FrontEndMenu::IsGameStarting(), 600);
}

TEST_F(FrontEndMenuStartTest, TheUserPagesPromptsAndTestPlayFollowThePlayableLayout) {
  MapLayoutRecord layout = TinyLayout();
  layout.levelId = "own";
  layout.startLives = 0;
  SelectUserRow(layout);
  Frame();
  EXPECT_TRUE(menu->UserEditPrompt->ActiveSelf());
  EXPECT_TRUE(menu->UserDeletePrompt->ActiveSelf());
  EXPECT_FALSE(menu->UserTestPlayPrompt->ActiveSelf());
  const std::size_t clicks = sounds->played.size();
  Press({InputKey::Space});
  EXPECT_EQ(sounds->played.size(), clicks + 1);
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());

  layout.startLives = 4;
  SelectUserRow(layout);
  Frame();
  EXPECT_TRUE(menu->UserTestPlayPrompt->ActiveSelf());
  Press({InputKey::Space});
  ASSERT_TRUE(FrontEndMenu::IsGameStarting());
  TW_STEP_UNTIL(!FrontEndMenu::IsGameStarting(), 600);
  EXPECT_EQ(levels->records[0]->layout.levelId, "own");
  EXPECT_TRUE(levels->records[0]->layout.thumbnailKeyEnabled);  // played as the player's own layout
}

TEST_F(FrontEndMenuStartTest, TheNewLayoutHasItsObjectsUnlocksAndParametersInOrderAndAFreshId) {
  const MapLayoutRecord a = FrontEndMenu::BuildNewLayout();
  const MapLayoutRecord b = FrontEndMenu::BuildNewLayout();
  EXPECT_NE(a.levelId, b.levelId);
  ASSERT_EQ(a.levelId.size(), 36u);
  EXPECT_EQ(a.levelId[14], '4');
  EXPECT_NE(std::string("89ab").find(a.levelId[19]), std::string::npos);
  EXPECT_EQ(a.version, 8);
  EXPECT_EQ(a.clearRadius, 6);
  EXPECT_EQ(a.startLives, 20);
  ASSERT_EQ(a.content.objects.size(), 441u);
  EXPECT_EQ(a.content.objects.front().x, -10);
  EXPECT_EQ(a.content.objects.front().y, -10);
  EXPECT_EQ(a.content.objects[1].y, -9);
  EXPECT_EQ(a.content.objects.back().x, 10);
  ASSERT_EQ(a.unlocks.size(), 11u);
  EXPECT_EQ(a.unlocks[4], (UnlockEntry{0, 3, 100}));
  EXPECT_EQ(a.unlocks[10], (UnlockEntry{1, 6, 15000}));
  const std::vector<LayoutParameter> parameters = {{0, 0}, {1, 0}, {2, 5}, {8, 10}, {7, 10},
                                                   {4, 15}, {6, 20}, {3, 25}, {5, 30}};
  EXPECT_EQ(a.parameters, parameters);
  EXPECT_EQ(a.shape.halfSize, 10);
  EXPECT_FALSE(a.reducedSet || a.thumbnailKeyEnabled);
  EXPECT_TRUE(LevelDetailsPanel::IsPlayable(a));
}

}  // namespace
}  // namespace gamecore::testing
