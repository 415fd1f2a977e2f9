// A tab button of the title menu. At most one tab is the current one (Current, process-wide,
// never cleared; a destroyed tab counts as none). Keyboard or pad navigation to a tab and
// hovering it make it current; only Activate switches the title menu's page.
#pragma once

#include "engine/ui/button.h"
#include "gamecore/menus/menu_page.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class ExclusiveQuillPanel : public StatefulButton {
 public:
  // The title menu invokes its click when it steps to this tab.
  engine::Ref<engine::ui::Button> TabButton;
  // The page this tab opens.
  MenuPage Page = MenuPage::None;

  static engine::Ref<ExclusiveQuillPanel> Current();
  // Engine equality: true for the current tab, and for none while no live tab is current.
  static bool IsCurrent(const engine::Ref<ExclusiveQuillPanel>& panel);

  // Makes this the current, selected tab and shows its page.
  void Activate();

  // Navigation's selection: the base handling, then the previous current tab (when not
  // selected) loses its flags and this becomes current.
  void OnSelect(engine::ui::BaseEventData& e) override;
  // The base handling, then this becomes the current, selected tab; the page stays.
  void OnPointerEnter(engine::ui::PointerEventData& e) override;

  static void Reset();

 private:
  static engine::Ref<ExclusiveQuillPanel>& CurrentSlot();
  void BecomeCurrentSelected();
};

}  // namespace gamecore
