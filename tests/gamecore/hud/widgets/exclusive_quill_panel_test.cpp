// Tests of the title menu's tab buttons.
#include "gamecore/hud/widgets/exclusive_quill_panel.h"

#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/menus/front_end_menu.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Counts the page switches it is asked for.
class CountingMenu : public FrontEndMenu {
 public:
  std::vector<MenuPage> asked;
  // The request is recorded before the base class runs. The base call is still needed, since the
  // tests also read CurrentPage().
  void ShowPage(MenuPage page) override {
    asked.push_back(page);
    FrontEndMenu::ShowPage(page);
  }
};

class ExclusiveQuillPanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    events = engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    menu = engine::GameObject::Create("Menu")->AddComponent<CountingMenu>();
  }
  // The build scope holds back the hooks until it closes on return, so the tab wakes with its
  // image and page already set. The image and button are added first for the same reason.
  ExclusiveQuillPanel* MakeTab(const std::string& name, MenuPage page) {
    ExclusiveQuillPanel* tab = nullptr;
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create(name);
    auto* image = object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>();
    tab = object->AddComponent<ExclusiveQuillPanel>();
    tab->TargetImage = image;
    tab->Page = page;
    return tab;
  }
  // Goes through the event system rather than calling the tab's handler, so leaving the old tab
  // and entering the new one happen as in real navigation.
  void Navigate(ExclusiveQuillPanel* tab) { events->SetSelectedGameObject(&tab->GetGameObject()); }
  static bool Highlighted(const ExclusiveQuillPanel* tab) { return tab->Selected; }

  engine::ui::EventSystem* events = nullptr;
  CountingMenu* menu = nullptr;
};

// A null argument asks whether there is no current tab. It answers true at the start, false once a
// tab is activated, and true again after that tab is destroyed.
TEST_F(ExclusiveQuillPanelTest, IsCurrentOfNoneHoldsOnlyWhileNoLiveTabIsCurrent) {
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(nullptr));
  ExclusiveQuillPanel* tab = MakeTab("A", MenuPage::UserPage);
  EXPECT_FALSE(ExclusiveQuillPanel::IsCurrent(tab));
  tab->Activate();
  EXPECT_FALSE(ExclusiveQuillPanel::IsCurrent(nullptr));
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(tab));
  // The current tab is shared by all tabs and must not outlive its object: after the destruction
  // the query has to report none, not a stale tab.
  engine::Runtime::Current().DestroyImmediate(&tab->GetGameObject());
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(nullptr));
}

TEST_F(ExclusiveQuillPanelTest, NavigatingABAHighlightsOnlyA) {
  ExclusiveQuillPanel* a = MakeTab("A", MenuPage::UserPage);
  ExclusiveQuillPanel* b = MakeTab("B", MenuPage::Settings);
  Navigate(a);
  Navigate(b);
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(b));
  // Going back is the hard case: A was current before, so its earlier state must not stop it from
  // being highlighted again, and B must give up its highlight.
  Navigate(a);
  EXPECT_TRUE(Highlighted(a));
  EXPECT_FALSE(Highlighted(b));
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(a));
  // Focus leaves and comes back to the current tab: it stays highlighted.
  events->SetSelectedGameObject(nullptr);
  Navigate(a);
  EXPECT_TRUE(Highlighted(a));
  // Selection moves the highlight and the current tab, but four navigations ask the menu for no
  // page.
  EXPECT_TRUE(menu->asked.empty());
}

TEST_F(ExclusiveQuillPanelTest, HoverMakesATabCurrentAndActivateAlsoShowsItsPage) {
  ExclusiveQuillPanel* a = MakeTab("A", MenuPage::UserPage);
  ExclusiveQuillPanel* b = MakeTab("B", MenuPage::Achievements);
  a->Activate();
  EXPECT_EQ(menu->asked, std::vector<MenuPage>{MenuPage::UserPage});
  engine::ui::PointerEventData pointer(events);
  // Hovering moves the lock and the highlight away from A without a page request, so the current
  // tab (B) and the shown page (UserPage) differ until B is activated.
  b->OnPointerEnter(pointer);
  EXPECT_TRUE(ExclusiveQuillPanel::IsCurrent(b));
  EXPECT_TRUE(b->SelectionLocked);
  EXPECT_FALSE(a->SelectionLocked);
  EXPECT_FALSE(Highlighted(a));
  EXPECT_EQ(menu->asked.size(), 1u);  // the page stays
  EXPECT_EQ(menu->CurrentPage(), MenuPage::UserPage);
  // B is already current from the hover, yet Activate must still request its page. Skipping the
  // work for a current tab would leave UserPage showing.
  b->Activate();
  EXPECT_EQ(menu->asked, (std::vector<MenuPage>{MenuPage::UserPage, MenuPage::Achievements}));
  EXPECT_EQ(menu->CurrentPage(), MenuPage::Achievements);
}

}  // namespace
}  // namespace gamecore::testing
