// CellSideMenuBindings: what one opening of the side menu binds its six entries to: the editor
// and the tile, and one handler per side.
#pragma once

#include "engine/core/object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/editor/level_editor_controller.h"

namespace gamecore {

class RadialChoiceRow;

class CellSideMenuBindings {
 public:
  CellSideMenuBindings(LevelEditorController* editorIn, HexTile* tileIn) : editor(editorIn), tile(tileIn) {}

  engine::Ref<LevelEditorController> editor;
  engine::Ref<HexTile> tile;

  void CycleSide0(RadialChoiceRow& row) { Cycle(row, 0); }
  void CycleSide1(RadialChoiceRow& row) { Cycle(row, 1); }
  void CycleSide2(RadialChoiceRow& row) { Cycle(row, 2); }
  void CycleSide3(RadialChoiceRow& row) { Cycle(row, 3); }
  void CycleSide4(RadialChoiceRow& row) { Cycle(row, 4); }
  void CycleSide5(RadialChoiceRow& row) { Cycle(row, 5); }

 private:
  void Cycle(RadialChoiceRow& row, int side) {
    LevelEditorController* live = editor.Get();
    if (live != nullptr) live->CycleSideKind(tile.Get(), row, side);
  }
};

}  // namespace gamecore
