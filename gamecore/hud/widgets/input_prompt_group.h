// A scene component that refreshes an array of prompt entries when enabled and on every
// ControlsSettingsPanel::ControlsChanged while enabled.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "gamecore/hud/widgets/input_prompt_entry.h"

namespace gamecore {

class InputPromptGroup : public engine::Component {
 public:
  // Set in the scene, or the array object a LocalizedTextSlots shares; may be missing.
  std::shared_ptr<InputPromptArray> Entries;

  // Refresh of every entry in array order; nothing when the array is missing.
  void RefreshAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore
