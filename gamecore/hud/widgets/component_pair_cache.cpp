// ComponentPairCache: the cache at wake and the shared refresh.
#include "gamecore/hud/widgets/component_pair_cache.h"

#include "gamecore/menus/registered_ui_refresher.h"

namespace gamecore {

void ComponentPairCache::Awake() {
  CacheComponent(cachedButton);
  CacheComponent(cachedTextSlots);
}

void ComponentPairCache::OnPointerClick(engine::ui::PointerEventData& /*e*/) { RegisteredUiRefresher::RefreshAll(); }
void ComponentPairCache::OnSelect(engine::ui::BaseEventData& /*e*/) { RegisteredUiRefresher::RefreshAll(); }
void ComponentPairCache::OnSubmit(engine::ui::BaseEventData& /*e*/) { RegisteredUiRefresher::RefreshAll(); }

}  // namespace gamecore
