// The player's trace of the title menu's online lists: the catalogue's full list with each
// entry's title and ratings, the selected catalogue row, and the result page with its page text
// and rows.
#include "player/menu_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/menus/title_menu.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace player {
namespace {

class MenuTraceTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    gamecore::PlatformServices::Register(&backend);
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<gamecore::CoroutineRunner>();
    services->AddComponent<engine::ui::EventSystem>();
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    StepFrames(2);
  }
  void TearDown() override {
    gamecore::PlatformServices::Reset();
    GameTest::TearDown();
  }
  std::string Trace() {
    std::ostringstream out;
    trace.AfterFrame(++frame, out);
    return out.str();
  }

  gamecore::testing::FakePlatformBackend backend;
  gamecore::FrontEndMenu* menu = nullptr;
  MenuTrace trace;
  long long frame = 0;
};

TEST_F(MenuTraceTest, AFullCatalogueListAndAResultPageEachPrintALine) {
  gamecore::CatalogueEntry rated;
  rated.levelId = "a";
  rated.titleText = "Sky \"Isles\"";
  rated.ratingSum = 9;
  rated.ratingCount = 3;
  rated.badge = true;
  gamecore::CatalogueEntry plain;
  plain.levelId = "b";
  Trace();
  menu->ShowCatalogueList({rated, plain});
  StepFrames(1);
  const std::string list = Trace();
  EXPECT_NE(list.find("menu: frame 2: page 2 | view 3\n"), std::string::npos) << list;
  EXPECT_NE(list.find("menu: frame 2: list \"\" | \"Sky \\\"Isles\\\"\" (9/3 badge) \"b\" (0/0)\n"), std::string::npos)
      << list;
  EXPECT_NE(list.find("selected \"Sky \\\"Isles\\\"\" (9/3 badge) locked"), std::string::npos) << list;
  EXPECT_EQ(Trace(), "");  // nothing changed

  menu->ClickButton(static_cast<std::int32_t>(gamecore::MenuPage::ResultListPage));
  gamecore::PagedEntryListPanel* results = menu->ResultList.Get();
  gamecore::TWSharedValue own;
  own.Number = 1;
  own.DisplayPlayerId = "me";
  own.Value = 40;
  own.Flag = true;
  results->ShowPage(std::vector<gamecore::TWSharedValue>{own});
  const std::string page = Trace();
  // The page's title is the level shown by the level-list details (the selected row).
  EXPECT_NE(page.find("results \"Sky \\\"Isles\\\"\" | page 1 of 1 | 1 \"me\" 40 own\n"), std::string::npos) << page;
}

}  // namespace
}  // namespace player
