// HeldTileInfoDispatcher: about the tile in the player's hand. While the info action is held
// (its binding's keys or the left trigger) it shows the info popup that fits the held tile's
// kind, and hides it on release; and it shows the prompt glyphs that go with a held tile
// (rotate left and right, the mouse wheel, the info action), each only where it applies and
// while the general settings' hint option is on. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class HexTile;
class InfoPopup;

class HeldTileInfoDispatcher : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> RotateLeftGlyph;
  engine::Ref<engine::ui::Image> RotateRightGlyph;
  engine::Ref<engine::ui::Image> WheelGlyph;  // pointer presentation only
  engine::Ref<engine::ui::Image> InfoGlyph;
  engine::Ref<InfoPopup> ShownPopup;  // opened here and not hidden yet

  // A live tile of kind 0 to 3.
  static bool HasInfo(const HexTile* tile);
  // Replaces the current popup with the tile's; none for a tile without info.
  static InfoPopup* ShowInfoFor(HexTile* tile);
  // A popup's hide acts only while it is the current one.
  static void HidePopup(InfoPopup& popup);

  void RefreshGlyphs();
  void RefreshVisibility();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Subscription bindingsSubscription_;
  engine::Subscription settingsSubscription_;
};

}  // namespace gamecore
