// Tests of the interface's scenes: the dialogs in the services scene, the title scene with the
// book under the menu and the idle object outside it, the book's media and texts, the overlay,
// and the demo's camera scene.
#include "content/hud/hud_scenes.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_manager.h"
#include "engine/timeline/playable_director.h"
#include "engine/video/video_player.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/hud/dialog_names.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

// Loads the interface's scenes one at a time and checks what each holds and which parts start
// closed, inactive or disabled. Load brings a scene in and runs one frame, after which the tests
// reach its objects through their singletons. Under answers whether one object sits below another,
// which the title scene test needs for objects that must stay outside the menu. The book's texts
// are checked without a scene, from its key functions and a table of block counts per page.
class HudScenesTest : public gamecore::testing::GameTest {
 protected:
  void Load(const char* scene) {
    engine::SceneManager::LoadSceneAsync(scene);
    StepFrames(1);
  }
  // Walks from the object up through its parents until it meets root or runs out. The walk begins
  // at the object itself, so an object counts as being under itself. Comparison is by address, not
  // by name.
  static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
      if (at == &root) return true;
    }
    return false;
  }
};

TEST_F(HudScenesTest, TheServicesSceneHoldsBothDialogsClosed) {
  Load(kServicesScene);
  ASSERT_NE(gamecore::MessageDialog::Instance(), nullptr);
  ASSERT_NE(gamecore::ConfirmPanel::Instance(), nullptr);
  EXPECT_FALSE(gamecore::MessageDialog::Instance()->IsOpen());
  EXPECT_FALSE(gamecore::ConfirmPanel::Instance()->IsOpen());
}

TEST_F(HudScenesTest, TheTitleSceneHasTheBookAndTheIdleObjectOutsideTheMenu) {
  Load(kTitleScene);
  gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  ASSERT_NE(menu, nullptr);
  std::set<int> ids;
  // Collecting into a set makes the comparison independent of tab order, and a page used twice
  // appears once.
  for (const auto& tab : menu->MenuTabs) ids.insert(static_cast<int>(tab->Page));
  // The idle demo's two tabs are among the six.
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(ids.count(gamecore::dialog_names::kDemoEnterButton) == 1 && ids.count(gamecore::dialog_names::kDemoLeaveButton) == 1);
  gamecore::IdleTimeout* idle = gamecore::IdleTimeout::Instance();
  // The instance must be reachable even though its object is inactive, as the next check requires.
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(idle->GetGameObject().ActiveSelf());  // until the end of the boot
  EXPECT_FALSE(Under(idle->GetGameObject(), menu->GetGameObject()));

  // The book wakes when the pause menu first shows it; outside the menu's object, which is off
  // while a level runs.
  ASSERT_TRUE(menu->HelpBook);
  // The book is found through the hierarchy, because its own singleton is not relied on until the
  // book has been woken.
  auto* book = menu->HelpBook->GetComponentInChildren<gamecore::HowToPlayBook>(true);
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(Under(book->GetGameObject(), menu->GetGameObject()));
  // Activating the parent stands in for the menu's first showing of the book. It has to come
  // before the singleton check below.
  book->GetGameObject().Parent()->SetActive(true);
  EXPECT_EQ(gamecore::HowToPlayBook::Instance(), book);
  for (const engine::PrefabRef prefab :
       {book->titlePrefab, book->headingPrefab, book->paragraphPrefab, book->iconRowPrefab, book->glyphPairPrefab,
        book->imagePrefab, book->videoPrefab, book->chapterButtonPrefab, book->entryButtonPrefab}) {
    EXPECT_TRUE(prefab.IsValid());
  }
  // Clip and sprite names share one set, so the total counts distinct names across both lists. A
  // clip and a sprite with the same name would count once and leave 55.
  std::set<std::string> media;
  for (const auto& clip : book->pageClips) media.insert(clip->Name());
  for (const auto& sprite : book->pageSprites) media.insert(sprite->Name());
  EXPECT_EQ(media.size(), 56u);
  auto* video = engine::Instantiate(book->videoPrefab)->GetComponentInChildren<engine::VideoPlayer>(true);
  ASSERT_NE(video, nullptr);
  // The player has to start by itself once a page creates it from the prefab.
  EXPECT_TRUE(video->playOnAwake);
}

TEST_F(HudScenesTest, EveryBookTextHasAnEnglishText) {
  // Maps a page to its number of text blocks. Pages 32 and 33 have no entry, so no block keys are
  // looked up for them; the title loop does not use this map.
  const std::map<int, int> keysPerPage = {
      {0, 17}, {1, 3}, {2, 1}, {3, 4}, {4, 2}, {5, 1}, {6, 3}, {7, 2}, {8, 1}, {9, 1}, {10, 4}, {11, 5}, {12, 2},
      {13, 3}, {14, 3}, {15, 2}, {16, 4}, {17, 2}, {18, 3}, {19, 2}, {20, 3}, {21, 1}, {22, 1}, {23, 2}, {24, 1},
      {25, 1}, {26, 2}, {27, 4}, {28, 1}, {29, 3}, {30, 5}, {31, 3}, {34, 4}, {35, 3}, {36, 1}, {37, 2}, {38, 1}};
  int keys = 0;
  // A lookup that returns its own key is taken as a missing text, so a real text must differ from
  // its key.
  const auto known = [](const std::string& key) { return gamecore::Localization::Get(key) != key; };
  EXPECT_TRUE(known(gamecore::help_names::kBookHeadingKey));
  for (int page = 0; page < gamecore::help_names::kPageCount; ++page) {
    EXPECT_TRUE(known(gamecore::help_names::PageTitleKey(page))) << page;
  }
  for (const auto& [page, count] : keysPerPage) {
    // Blocks are numbered from 1: page 3 with count 4 asks for blocks 1 to 4. The running total
    // goes up once per block.
    for (int n = 1; n <= count; ++n, ++keys) EXPECT_TRUE(known(gamecore::help_names::BlockKey(page, n))) << page;
  }
  // Guards the table itself. Dropping page 38 would give 102, so a change to the counts must be
  // matched here.
  EXPECT_EQ(keys, 103);
}

TEST_F(HudScenesTest, TheOverlayAndTheDemoCameraScene) {
  Load(gamecore::dialog_names::kOverlayScene);
  EXPECT_TRUE(gamecore::MenuActions::IsAvailable());
  EXPECT_NE(gamecore::MenuActions::Instance()->defaultSelection.Get(), nullptr);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(std::string(gamecore::dialog_names::kGamePageUrl).rfind("https://", 0), 0u);

  Load(gamecore::dialog_names::kDemoSceneB);
  gamecore::CameraRig* rig = gamecore::CameraRig::Instance();
  ASSERT_NE(rig, nullptr);
  // The rig is present, but its camera brain and director must both start disabled.
  EXPECT_FALSE(rig->GetComponent<engine::CameraBrain>()->Enabled());
  EXPECT_FALSE(rig->GetComponent<engine::PlayableDirector>()->Enabled());
}

}  // namespace
}  // namespace content
