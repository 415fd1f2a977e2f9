// RemoteEntryRow: one selectable row of an online result list (rank, source icon, score, name,
// own highlight). The level details panel uses the same rows for a level's first entries.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gamecore/presentation/components/tw_shared_value.h"

namespace gamecore {

class PagedEntryListPanel;

class RemoteEntryRow : public engine::ui::Selectable {
 public:
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::ui::Image> SourceIcon;
  engine::Ref<engine::Component> OwnHighlight;
  TWSharedValue Entry;
  // The result list the row belongs to; none for the details panel's rows.
  engine::Ref<PagedEntryListPanel> OwnerList;

  void Show(const TWSharedValue& entry);
  void Clear();

  // The selectable's own behaviour, then the owning list is told (when it lives).
  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;

 private:
  void OnNameResolved(const std::string& name);
};

}  // namespace gamecore
