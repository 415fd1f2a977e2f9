// A board of three triggers with markers for the inspector tests: trigger n sits on a tile at
// (n - 2, 0); the tile at (0, 2) carries two markers (slot 0 linked to 1, slot 1 linked to 3),
// the tile at (2, 2) one marker linked to 2.
#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/editor/marker_link_section.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/widgets/option_stepper.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {

class EditorMarkerTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    for (int n = 1; n <= 3; ++n) triggers.push_back(TriggerOn(TileOn({n - 2, 0}, 2), n));
    marked = TileOn({0, 2}, 2);
    AddMarker(marked, 0, 1, 0);
    AddMarker(marked, 1, 3, 1);
    other = TileOn({2, 2}, 2);
    AddMarker(other, 2, 2, 0);
    Frame();
    editor->ClearDirty();
  }

  static ProximityEventTrigger* TriggerOn(HexTile* tile, int number) {
    auto* trigger = tile->GetGameObject().AddComponent<ProximityEventTrigger>();
    trigger->number = number;
    return trigger;
  }
  static MarkerBase* AddMarker(HexTile* tile, int kind, int link, int slot) {
    MarkerBase* marker = MarkerBase::AddMarker(tile->GetGameObject(), kind);
    marker->LinkId = link;
    marker->MarkerParam = slot;
    return marker;
  }
  // The tile's live markers as (slot, link, kind), in component order.
  static std::vector<std::array<int, 3>> Markers(HexTile* tile) {
    std::vector<std::array<int, 3>> found;
    for (MarkerBase* m : tile->GetGameObject().GetComponents<MarkerBase>()) {
      if (!m->IsPendingDestroy()) found.push_back({m->MarkerParam, m->LinkId, m->GetKind()});
    }
    return found;
  }
  static std::vector<int> Numbers() {
    std::vector<int> numbers;
    for (const auto& t : ProximityEventTrigger::AllTriggers()) {
      if (t && !t->IsPendingDestroy()) numbers.push_back(t->number);
    }
    return numbers;
  }

  CellInspectorPanel* Inspect(HexTile* tile) {
    CellInspectorPanel* panel = editor->cellInspector.Get();
    panel->GetGameObject().SetActive(true);
    panel->SetTarget(tile);
    return panel;
  }
  MarkerLinkSection* Section(std::size_t i) { return editor->cellInspector->markerList->sections.at(i).Get(); }
  std::vector<bool> ShownSections() {
    std::vector<bool> shown;
    for (const auto& s : editor->cellInspector->markerList->sections) shown.push_back(s->GetGameObject().ActiveSelf());
    return shown;
  }

  std::vector<ProximityEventTrigger*> triggers;
  HexTile* marked = nullptr;
  HexTile* other = nullptr;
};

}  // namespace gamecore::testing
