// PaletteItemButton: one placeable item on a palette page of the level editor. A click selects
// its item; its caption follows the language while the button is enabled.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class PaletteItemButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> selectionMarker;
  engine::Ref<engine::GameObject> sceneReference;  // assigned in the scene, not read
  engine::Ref<engine::GameObject> startHidden;
  engine::Ref<engine::ui::Text> caption;
  std::int32_t itemId = 0;

  void OnClick();
  void RefreshCaption();
  // The caption key of an item id; empty for ids without one (all but 0 to 6 and 300 to 303).
  static std::string CaptionKey(std::int32_t item);

 protected:
  void Start() override;
  // Joins the language change (caption refreshed) while enabled, so a page hidden during a
  // change shows the new caption when it comes back.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore
