// The player's trace of the settings page: a tab's rows when the page opens, the next tab's when
// it changes, nothing while nothing changes, and the close.
#include "player/settings_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/menus/title_menu.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace player {
namespace {

// Builds the title menu over a settings store and calls the trace by hand after each menu action,
// comparing the exact text it returns. The trace remembers what it printed last, so one instance
// serves the whole test and the order of the calls matters. A call after a change yields lines,
// and a repeated call yields an empty string.
class SettingsTraceTest : public gamecore::testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    gamecore::PlatformServices::Register(&backend);
    engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    auto* store = engine::GameObject::Create("Settings")->AddComponent<gamecore::SettingsFile>();
    Frame();
    // Both stores are loaded before the menu is built, so its rows start from these settings and
    // not from a file left on the machine.
    store->Settings.LoadFromText("");
    store->Bindings.LoadFromText("");
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    Frame();
  }
  std::string Trace(long long frame) {
    std::ostringstream out;
    trace.AfterFrame(frame, out);
    return out.str();
  }

  gamecore::testing::FakePlatformBackend backend;
  gamecore::FrontEndMenu* menu = nullptr;
  SettingsTrace trace;
};

TEST_F(SettingsTraceTest, PrintsATabsRowsOnEachChangeAndTheClose) {
  EXPECT_EQ(Trace(1), "") << "the level page: no settings";
  // The tab is chosen while the page is still closed, so the first trace after opening already
  // reports tab 1.
  menu->SelectSettingsTab(1);
  menu->ShowPage(gamecore::MenuPage::Settings);
  EXPECT_EQ(Trace(2),
            "settings: frame 2: tab 1\n"
            "settings: frame 2: \"Master volume\" \"50%\"\n"
            "settings: frame 2: \"Music\" \"50%\"\n"
            "settings: frame 2: \"Sound effects\" \"50%\"\n");
  EXPECT_EQ(Trace(3), "");
  menu->NextSettingsTab();
  const std::string keyboard = Trace(4);
  // With 0 as its start, rfind matches only at the very beginning. This fixes the tab line and the
  // first row and leaves the remaining rows open.
  EXPECT_EQ(keyboard.rfind("settings: frame 4: tab 2\n"
                           "settings: frame 4: \"Keep the cursor in the window\" < \"Off\" >\n",
                           0),
            0u)
      << keyboard;
  // Without prompt icons the key cells show nothing beside their row's label.
  EXPECT_NE(keyboard.find("settings: frame 4: \"Camera forward\"\n"), std::string::npos) << keyboard;
  menu->HidePage();
  // The close is reported once; the next call finds the page still closed and prints nothing.
  EXPECT_EQ(Trace(5), "settings: frame 5: closed\n");
  EXPECT_EQ(Trace(6), "");
}

}  // namespace
}  // namespace player
