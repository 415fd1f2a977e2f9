// LevelButton: one level entry of the title menu's lists. Stand-in: the layout it holds; the
// thumbnail, rank, rating stars and the select and confirm handlers come with the menus' own
// work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class LevelButton : public engine::Component {
 public:
  MapLayoutRecord layout;  // the level's layout; all-zero for a catalogue row

  void SetLayout(const MapLayoutRecord& value) { layout = value; }
  // A copy of the layout.
  MapLayoutRecord GetLayout() const { return layout; }
};

}  // namespace gamecore
