// The settings panel's widgets as the edit-content scene builds them, each shown afresh (its
// page open) over the layout the test arranged.
#pragma once

#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/widgets/option_stepper.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {

class EditorWidgetTest : public EditorTest {
 public:
  // The widget of the type on the page (the first one matching), enabled anew.
  template <class W>
  W* Show(int page, int skip = 0) {
    editor->OpenSettingsPanel();
    auto* panel = editor->levelSettingsPanel->GetComponent<LevelSettingsPanel>();
    panel->SelectTab(page);
    const auto widgets = panel->tabPages[static_cast<std::size_t>(page)]->GetComponentsInChildren<W>(true);
    W* widget = widgets.at(static_cast<std::size_t>(skip));
    widget->GetGameObject().SetActive(false);
    widget->GetGameObject().SetActive(true);
    return widget;
  }
  MapLayoutRecord& Layout() { return session->editedLayout; }
};

}  // namespace gamecore::testing
