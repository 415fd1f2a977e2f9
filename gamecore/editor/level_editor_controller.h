// LevelEditorController: the layout editor inside a loaded level. Stand-in: its instance (whose
// existence stops the placement controller's own rotation), the palette refresh, the receiver of
// the edited layout's thumbnail bytes and the three hand-offs of a committed tile, group or board
// object; the editor itself comes with its own work.
#pragma once

#include "gamecore/hud/info_popup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class BoardObject;
class HexTile;

class LevelEditorController : public engine::Component {
 public:
  // The live editor, or null.
  static LevelEditorController* Instance() { return engine::SceneInstance<LevelEditorController>::Get(); }

  // The popup a hovered power opens while the editor is open (a PowerInfoPopup).
  engine::Ref<InfoPopup> powerInfoPopup;

  // Receives the edited layout's thumbnail image from the platform cloud.
  std::function<void(const std::optional<std::vector<std::uint8_t>>&)> thumbnailReceiver;

  // Shows the palette tabs of the current category (the stand-in has none).
  void RefreshCategory() {}

  // The editor's handling of a committed tile, tile group and board object.
  virtual void ReplaceCellObject(HexTile* /*tile*/) {}
  virtual void PlaceDroppedGroup(const std::vector<engine::Ref<HexTile>>& /*tiles*/) {}
  virtual void SnapToHexGrid(BoardObject* /*object*/) {}

  static void Reset() { engine::SceneInstance<LevelEditorController>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<LevelEditorController>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<LevelEditorController>::Release(this); }
};

}  // namespace gamecore
