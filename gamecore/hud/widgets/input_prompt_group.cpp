// A scene component that refreshes an array of prompt entries.
#include "gamecore/hud/widgets/input_prompt_group.h"

#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// Walks the entries and refreshes each one present; OnEnable and OnDisable both build their
// listener here, from the same method and group, so that the removal matches what was added.
engine::Event<>::Listener RefreshListener(InputPromptGroup* group) {
  return engine::Event<>::Listener::Member<&InputPromptGroup::RefreshAll>(group);
}

}  // namespace

void InputPromptGroup::RefreshAll() {
  if (!Entries) return;
  // The copied handles keep the walk valid and the entries alive if a refresh changes the array.
  const InputPromptArray entries = *Entries;
  for (const auto& entry : entries) {
    if (entry) entry->Refresh();
  }
}

void InputPromptGroup::OnEnable() {
  RefreshAll();
  ControlsSettingsPanel::ControlsChanged().Add(RefreshListener(this));
}

void InputPromptGroup::OnDisable() { ControlsSettingsPanel::ControlsChanged().Remove(RefreshListener(this)); }

}  // namespace gamecore
