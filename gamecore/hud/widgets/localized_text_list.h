// A scene component that refreshes an array of LocalizedString on enable, at start and on
// every language switch while it is enabled.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "gamecore/hud/widgets/localized_string.h"

namespace gamecore {

class LocalizedTextList : public engine::Component {
 public:
  // Set in the scene, or the array object a LocalizedTextSlots shares; may be missing.
  std::shared_ptr<LocalizedStringArray> Strings;

  // Refresh of every element in array order; nothing when the array is missing.
  void RefreshAll();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace gamecore
