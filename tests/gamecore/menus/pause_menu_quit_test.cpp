// Leaving a level for the title menu: the loading bar in thirds, the page and the user layout
// read again by what the player was doing, one routine at a time and a later quit after a failed
// one; test play and the return to the editor.
#include "tests/gamecore/menus/pause_menu_fixture.h"

#include "engine/io/json_utility.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/editor/level_editor_controller.h"
#include "engine/core/application.h"
#include "engine/physics/collider.h"
#include "gamecore/interaction/interaction_names.h"
#include "tests/gamecore/interaction/interaction_test_support.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/interaction/pointer_controller.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

// Adds a fake platform to the fixture. It is registered once the base is set up and taken out
// before the base tears down, so the registration never outlasts the backend member.
class PauseMenuQuitTest : public PauseMenuFixture {
 protected:
  void SetUp() override {
    PauseMenuFixture::SetUp();
    PlatformServices::Register(&backend);
    backend.onlineFeatures = false;
  }
  void TearDown() override {
    PlatformServices::Reset();
    PauseMenuFixture::TearDown();
  }
  // The count runs from the start of the test, so callers compare two readings rather than expect
  // a total.
  int LayoutReads(const std::string& levelId) const { return backend.CallCount("ReadCloudText:" + levelId + ".json"); }
  // A user row holding the layout, as the user page lists it.
  void AddUserRow(const MapLayoutRecord& layout) {
    // The row is both placed under the user page's parent and entered in UserRows, so the menu's
    // row list knows it as well as the page.
    auto* row = engine::Instantiate(menu->RowPrefab, menu->UserRowParent.Get());
    row->GetComponent<LevelButton>()->SetLayout(layout);
    menu->UserRows.emplace_back(row);
  }
  FakePlatformBackend backend;
};

// A popup that can be made the current one.
class TestPopup : public InfoPopup {
 public:
  // Makes the opening call reachable from a test.
  void Show() { OpenAsCurrent(); }
  void Refresh() override {}
};

TEST_F(PauseMenuQuitTest, ThePageAndTheLayoutReadAgainFollowWhatThePlayerWasDoing) {
  // edit and ownLayout choose how the level is entered; page, reread and popupClosed are what the
  // quit must leave behind.
  struct Case {
    const char* name;
    bool edit;
    bool ownLayout;
    MenuPage page;
    bool reread;
    bool popupClosed;
  };
  const Case cases[] = {
      {"the editor", true, false, MenuPage::UserPage, true, false},
      {"a test play of an own layout", false, true, MenuPage::LevelListPage, true, true},
      {"a built-in level", false, false, MenuPage::LevelListPage, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapLayoutRecord layout = TinyLayout();
    // Gives own-edit, own-test and own-none. Reads are counted by file name, so distinct ids keep
    // the cases apart.
    layout.levelId = std::string("own-") + (c.edit ? "edit" : c.ownLayout ? "test" : "none");
    // This flag is what separates a test play of the player's layout from a built-in level; both
    // go through Play().
    layout.thumbnailKeyEnabled = c.ownLayout;
    // The built-in case gets a row too, so its zero reads cannot be put down to a missing row.
    AddUserRow(layout);
    if (c.edit) {
      Edit(layout);
    } else {
      Play(layout);
    }
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<TestPopup>();
    // Kept across scene changes, so that an empty Current() afterwards means the quit closed the
    // popup and not that a scene took it along.
    engine::SceneManager::DontDestroyOnLoad(&popup->GetGameObject());
    popup->Show();
    // Entering the level may already have read the file; only reads from here on belong to the
    // quit.
    const int readsBefore = LayoutReads(layout.levelId);
    PauseMenu::StartQuitToTitle();
    TW_STEP_UNTIL(!PauseMenu::QuitToTitleRunning(), 600);
    EXPECT_EQ(menu->CurrentPage(), c.page);
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_TRUE(menu->MenuRoot->ActiveSelf());
    EXPECT_EQ(LayoutReads(layout.levelId) - readsBefore, c.reread ? 1 : 0);
    // Both sides are booleans: in the editor case the popup must still be current, in the other
    // two it must not.
    EXPECT_EQ(InfoPopup::Current() == nullptr, c.popupClosed);
    EXPECT_EQ(SessionController::Instance(), nullptr);
    // The bar: a third per unloaded scene.
    ASSERT_FALSE(watcher->steps.empty());
    EXPECT_EQ(watcher->steps.back(), 300);
    // The bar must stop at the end of the first and second third; steps in between are not
    // checked.
    for (const int end : {100, 200}) {
      EXPECT_NE(std::find(watcher->steps.begin(), watcher->steps.end(), end), watcher->steps.end()) << end;
    }
    // The loading scene may outlive the routine by a few frames, so it is looked for only after
    // these.
    StepFrames(3);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(core_names::kLoadingScene).IsValid());
    // The editor case leaves the popup current, so it is cleared before the object is destroyed
    // and the next case starts.
    InfoPopup::ClearCurrent();
    engine::Runtime::Current().Destroy(&popup->GetGameObject());
  }
}

TEST_F(PauseMenuQuitTest, ASecondStartWhileOneRunsDoesNothing) {
  Play(TinyLayout());
  const engine::CoroutineHandle first = manager->StartCoroutine(PauseMenu::QuitToTitleRoutine());
  // The second routine is checked without a frame in between: it has to end within its own start,
  // before its first wait.
  const engine::CoroutineHandle second = manager->StartCoroutine(PauseMenu::QuitToTitleRoutine());
  EXPECT_TRUE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  TW_STEP_UNTIL(!first.IsRunning(), 600);
  // The watcher drops repeats, so a single 0 means the bar was started once; a second run
  // resetting it would add another.
  EXPECT_EQ(std::count(watcher->steps.begin(), watcher->steps.end(), 0), 1);
  EXPECT_FALSE(PauseMenu::QuitToTitleRunning());
}

TEST_F(PauseMenuQuitTest, AQuitThatFailsOnTheWayLeavesTheNextOneFree) {
  Play(TinyLayout());
  const engine::CoroutineHandle failing = manager->StartCoroutine(PauseMenu::QuitToTitleRoutine());
  // The failure has to come in the middle of the quit, so the bar must exist before it is taken
  // away.
  TW_STEP_UNTIL(StepProgressBar::Instance() != nullptr, 60);
  // The bar goes away under the routine: its next step throws.
  ExpectLog(engine::LogType::Exception, "progress bar");
  engine::Runtime::Current().DestroyImmediate(&StepProgressBar::Instance()->GetGameObject());
  TW_STEP_UNTIL(!failing.IsRunning(), 60);
  // The running mark must be cleared although the routine ended by an exception; if it stayed set,
  // the next quit would return at once as in the test above.
  EXPECT_FALSE(PauseMenu::QuitToTitleRunning());
  Run(PauseMenu::QuitToTitleRoutine());
  EXPECT_EQ(SessionController::Instance(), nullptr);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
}

TEST_F(PauseMenuQuitTest, TestPlaySavesAndStartsTheEditedBoardWithTheOwnLayoutFlag) {
  MapLayoutRecord layout = TinyLayout();
  layout.levelId = "own-tested";
  Edit(layout);
  PauseMenu* pause = Open();
  // Marks the board as changed without touching a tile, so the edited content stays that of the
  // layout.
  LevelEditorController::Instance()->SetDirty();
  // Taken while the editor is still open, because the test play replaces the session this copy is
  // built from.
  const MapLayoutRecord edited = PauseMenu::BuildEditedLayoutCopy();
  pause->SaveAndTestPlay();
  // No frame has run since the call, so the write must happen inside SaveAndTestPlay() itself, and
  // once only.
  EXPECT_EQ(backend.WritesTo(layout.levelId + ".json"), 1);
  // The editor's session exists already, so a session alone proves nothing; the record's id and
  // the end of the start are waited for as well.
  TW_STEP_UNTIL(levels->GetCurrent()->layout.levelId == layout.levelId && SessionController::Instance() != nullptr &&
                    !FrontEndMenu::IsGameStarting(),
                900);
  if (dialog->IsOpen()) dialog->OnFirstButton();
  const LevelRecord& record = *levels->GetCurrent();
  EXPECT_TRUE(record.layout.thumbnailKeyEnabled);
  EXPECT_EQ(record.layout.levelId, layout.levelId);
  EXPECT_EQ(record.layout.content, edited.content);
  EXPECT_FALSE(SessionController::Instance()->IsEditing());
  StepFrames(2);
  // The menu is fetched again, since the earlier pointer was taken in the editor and another level
  // has started since.
  pause = Open();
  EXPECT_TRUE(Shown(pause->backToEditor));
}

TEST_F(PauseMenuQuitTest, BackToTheEditorWithoutAUserRowOpensTheTestedBoard) {
  MapLayoutRecord layout = TinyLayout();
  layout.levelId = "own-unlisted";
  // Set by hand to put the level in the state a test play gives it. No row is added, so the menu
  // has no layout of this id to open.
  layout.thumbnailKeyEnabled = true;
  Play(layout);
  PauseMenu* pause = Open();
  pause->ReturnToEditor();
  // The played level has a session too, so IsEditing() is what marks the change to the editor.
  TW_STEP_UNTIL(SessionController::Instance() != nullptr && SessionController::Instance()->IsEditing() &&
                    !FrontEndMenu::IsGameStarting(),
                900);
  const MapLayoutRecord& opened = SessionController::Instance()->editedLayout;
  EXPECT_EQ(opened.levelId, "own-unlisted");
  EXPECT_EQ(opened.content, layout.content);
  // The flag belongs to the test play and must be off again in the editor, while id and content
  // carry over.
  EXPECT_FALSE(opened.thumbnailKeyEnabled);
}

TEST_F(PauseMenuQuitTest, BackToTheEditorUsesTheUserRowWhenThereIsOne) {
  MapLayoutRecord layout = TinyLayout();
  layout.levelId = "own-listed";
  // Copied before the flag is set below, so the row differs from the played layout in the flag and
  // in this text; the text then shows which of the two was opened.
  MapLayoutRecord row = layout;
  row.textKeyA = "from the row";
  AddUserRow(row);
  layout.thumbnailKeyEnabled = true;
  Play(layout);
  Open()->ReturnToEditor();
  TW_STEP_UNTIL(SessionController::Instance() != nullptr && SessionController::Instance()->IsEditing() &&
                    !FrontEndMenu::IsGameStarting(),
                900);
  EXPECT_EQ(SessionController::Instance()->editedLayout.textKeyA, "from the row");
}

}  // namespace
}  // namespace gamecore::testing

namespace gamecore::testing {
namespace {

// The test gives this layer the placement surface's name and puts its own collider on it.
constexpr int kTestSurfaceLayer = 29;

// The board's tiles as their records, in registry order.
std::string BoardTiles() {
  // One JSON line per tile, so comparing two boards as text covers each saved field as well as the
  // order.
  std::vector<TileSaveRecord> tiles;
  HexGridRegistry::ExportTiles(tiles);
  std::string text;
  for (const TileSaveRecord& tile : tiles) text += engine::JsonUtility::ToJson(tile) + "\n";
  return text;
}

// A tile placed in a built-in level, a pause, the quit to the title and Continue: the level
// comes back with the board it saved.
TEST_F(PauseMenuQuitTest, ContinueAfterQuittingToTheTitleBringsBackTheSavedBoard) {
  Play(TinyLayout());
  // The level content has no placement surface of its own yet: a test one under the board.
  engine::Layers::SetLayerName(kTestSurfaceLayer, kPlacementSurfaceLayer);
  auto* surface = engine::GameObject::Create("Surface");
  surface->SetLayer(kTestSurfaceLayer);
  surface->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
  // Wide enough that the ray through the screen's centre meets it whichever fitting cell is
  // chosen.
  surface->AddComponent<engine::Collider>()->size = {100000.0f, 1.0f, 100000.0f};
  PlacementController* controller = PlacementController::Instance();
  ASSERT_NE(controller, nullptr);
  // The tile to place is not there at once, so frames run until the controller holds one.
  TW_STEP_UNTIL(controller->HeldTile.Get() != nullptr, 300);
  HexTile* tile = controller->HeldTile.Get();
  const std::vector<HexCell> fits = tile->GetFitCells();
  ASSERT_FALSE(fits.empty());
  // The rig keeps still while the camera looks straight down on the cell.
  CameraRig::Instance()->SetEnabled(false);
  engine::Transform& camera = CameraRig::Instance()->Camera->GetTransform();
  // Camera above the cell, pitched 90 degrees down, and cursor at half the width and height: the
  // pointer's ray then falls on the chosen cell. On a 1920 by 1080 screen the cursor is at 960,
  // 540.
  camera.SetPosition(HexGridRegistry::CellToWorld(fits.front()) + engine::Vector3{0.0f, 500.0f, 0.0f});
  camera.SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<FakeSoftwareCursor>();
  cursor->position = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                      static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
  Frame();
  // A hex tile has six orientations. The first click tries the tile as it is, and each later round
  // turns it once with E, so five turns cover the rest. The loop ends when the tile becomes
  // active, which is the sign that it was placed.
  for (int turn = 0; turn < 6 && !tile->IsActive(); ++turn) {
    if (turn > 0) Press(InputKey::E);
    MouseButton(engine::MouseButton::Left, true);
    Frame();
    MouseButton(engine::MouseButton::Left, false);
    Frame();
  }
  ASSERT_TRUE(tile->IsActive());
  engine::Runtime::Current().Destroy(surface);
  // A save goes through waiting and encoding; the record is read only when neither is under way.
  TW_STEP_UNTIL(!levels->IsSavePending() && !levels->IsEncoding(), 600);
  StepFrames(30);
  // A placement saves the board as it stood when the placement began (its undo point).
  const LevelRecord& record = *levels->GetCurrent();
  ASSERT_TRUE(record.inProgress);
  std::string before;
  // Built in the same form as BoardTiles(), so the two texts can be compared at the end.
  for (const TileSaveRecord& saved : record.snapshot.content.tiles) before += engine::JsonUtility::ToJson(saved) + "\n";
  // Without a saved tile the last check could pass by comparing two empty texts.
  ASSERT_FALSE(before.empty());

  PauseMenu* pause = Open();
  pause->CloseAndQuitToTitle();
  // The quit may not have begun at the first look, when its running mark is still false; the
  // missing session shows that it really went through.
  TW_STEP_UNTIL(!PauseMenu::QuitToTitleRunning() && SessionController::Instance() == nullptr, 600);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  // The registry is reached through static calls, so it must be empty here; otherwise tiles left
  // over from the first play could pass for restored ones.
  EXPECT_EQ(HexGridRegistry::GetTiles().size(), 0u);

  menu->ContinueLevel();
  // First the start, then its end: the second wait alone would be met before the start had begun.
  TW_STEP_UNTIL(FrontEndMenu::IsGameStarting(), 10);
  TW_STEP_UNTIL(!FrontEndMenu::IsGameStarting(), 900);
  StepFrames(5);
  EXPECT_EQ(BoardTiles(), before);
}

}  // namespace
}  // namespace gamecore::testing
