// MarkerLinkList: an inspector's marker sections, always one more shown than the target has
// markers, so that the next marker can be added.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/editor/marker_link_section.h"

namespace gamecore {

class MarkerLinkList : public engine::Component {
 public:
  std::vector<engine::Ref<MarkerLinkSection>> sections;
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;

  void Setup(HexTile* forTile, BoardObject* forObject);
  void Subscribe();
  void OnSectionChanged();
  // Markers on the target: the tile when live, else the object.
  std::size_t MarkerCount() const;

 protected:
  void Start() override { Subscribe(); }
  void OnDestroy() override;

 private:
  void ShowSections(std::size_t markers);
};

}  // namespace gamecore
