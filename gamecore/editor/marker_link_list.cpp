// The inspectors' marker list.
#include "gamecore/editor/marker_link_list.h"

#include "engine/core/game_object.h"
#include "engine/events/delegate.h"
#include "gamecore/presentation/marker_base.h"

namespace gamecore {
namespace {

// Keeps a row of marker sections in step with the inspected tile or board object. Setup hands each
// live section the target and its own index as slot number, then shows sections according to the
// marker count. When a section reports a change, the count is taken again from the target and the
// sections are shown or hidden anew. Subscribing and unsubscribing both build their delegate here,
// so the one removed matches the one added.
engine::Delegate<void()> SectionListener(MarkerLinkList* self) {
  return engine::Delegate<void()>::Member<&MarkerLinkList::OnSectionChanged>(self);
}

}  // namespace

std::size_t MarkerLinkList::MarkerCount() const {
  engine::GameObject* target = nullptr;
  if (HexTile* t = tile.Get()) {
    target = &t->GetGameObject();
  } else if (BoardObject* o = object.Get()) {
    target = &o->GetGameObject();
  }
  return target == nullptr ? 0 : target->GetComponents<MarkerBase>().size();
}

void MarkerLinkList::Subscribe() {
  for (const auto& section : sections) {
    if (MarkerLinkSection* live = section.Get()) {
      // Both Start and Setup come through here. Removing first keeps one registration per section,
      // so a change does not run the handler twice.
      live->changed.Remove(SectionListener(this));
      live->changed.Add(SectionListener(this));
    }
  }
}

void MarkerLinkList::OnDestroy() {
  for (const auto& section : sections) {
    if (MarkerLinkSection* live = section.Get()) live->changed.Remove(SectionListener(this));
  }
}

void MarkerLinkList::ShowSections(std::size_t markers) {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // With 2 markers, sections 0, 1 and 2 are shown: two filled and one free. Without a target the
    // count is 0 and section 0 stays visible.
    if (MarkerLinkSection* live = sections[i].Get()) live->GetGameObject().SetActive(i <= markers);
  }
}

void MarkerLinkList::Setup(HexTile* forTile, BoardObject* forObject) {
  tile = forTile;
  object = forObject;
  // Also here: a list set up in the frame it was first shown has not started yet.
  Subscribe();
  const std::size_t markers = MarkerCount();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (MarkerLinkSection* live = sections[i].Get()) live->Setup(forTile, forObject, static_cast<std::int32_t>(i));
  }
  ShowSections(markers);
}

void MarkerLinkList::OnSectionChanged() { ShowSections(MarkerCount()); }

}  // namespace gamecore
