// PagedEntryListPanel: the title menu's result-list page. Stand-in: the level id the menu sets
// before the page opens and the per-frame input it forwards; the pages of entries come with the
// result list's own work.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace gamecore {

class PagedEntryListPanel : public engine::Component {
 public:
  // The level whose entries are listed.
  std::string LevelId;

  void HandleInput() {}
};

}  // namespace gamecore
