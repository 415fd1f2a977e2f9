// Tests of the vertical links: wrapping, skipping, one usable element, an empty list.
#include "gamecore/widgets/navigation_linker.h"

#include "engine/ui/button.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

// Links lists of buttons vertically and checks the neighbours each one gets. Add appends to the
// list, and that order alone decides the links, since the buttons all share the same default
// rectangle.
class NavigationLinkerTest : public WidgetTest {
 protected:
  engine::ui::Button* Add(const std::string& name) {
    auto* button = RectObject(name)->AddComponent<engine::ui::Button>();
    list.emplace_back(button);
    return button;
  }
  std::vector<engine::Ref<engine::ui::Selectable>> list;
};

TEST_F(NavigationLinkerTest, LinksWrapAndSkipUnusableElements) {
  auto* a = Add("A");
  auto* hidden = Add("Hidden");
  auto* b = Add("B");
  auto* locked = Add("Locked");
  auto* c = Add("C");
  hidden->GetGameObject().SetActive(false);
  locked->SetInteractable(false);
  // Sets a left link beforehand to show that linking keeps it while replacing up and down.
  engine::ui::Navigation before;
  before.selectOnLeft = c;
  a->SetNavigation(before);
  // The result counts the whole list, including the two unusable buttons; only three get linked.
  EXPECT_EQ(NavigationLinker::LinkVertical(list), 5);
  const auto& n = a->GetNavigation();
  EXPECT_EQ(n.mode, engine::ui::Navigation::Mode::Explicit);
  // Usable order is A, B, C: A wraps up to C, and its down link passes over Hidden to B.
  EXPECT_EQ(n.selectOnUp.Get(), c);
  EXPECT_EQ(n.selectOnDown.Get(), b);
  EXPECT_EQ(n.selectOnLeft.Get(), c);  // left and right stay
  EXPECT_EQ(c->GetNavigation().selectOnDown.Get(), a);
  EXPECT_EQ(b->GetNavigation().selectOnUp.Get(), a);
  EXPECT_EQ(locked->GetNavigation().mode, engine::ui::Navigation::Mode::Automatic);  // unchanged
}

TEST_F(NavigationLinkerTest, OneUsableElementLinksToItselfAndAnEmptyListGivesZero) {
  auto* only = Add("Only");
  // Skipping this one leaves a ring of a single element, so both directions lead back to it.
  Add("Off")->SetInteractable(false);
  NavigationLinker::LinkVertical(list);
  EXPECT_EQ(only->GetNavigation().selectOnUp.Get(), only);
  EXPECT_EQ(only->GetNavigation().selectOnDown.Get(), only);
  EXPECT_EQ(NavigationLinker::LinkVertical({}), 0);
}

}  // namespace
}  // namespace gamecore::testing
