// The game's static state, listed once in dependency order (foundation first).
#include "gamecore/static_state.h"

#include "engine/core/static_reset.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/presentation_services.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/prefab_pool.h"

namespace gamecore {

void RegisterStaticState() {
  using engine::ResetScope;
  using engine::StaticReset;

  // --- foundation ---


  // --- input ---


  // --- platform ---


  // --- core ---
  StaticReset::Register("gamecore::GameClock", ResetScope::Application, &GameClock::Reset);
  StaticReset::Register("gamecore::GameplayEventHub", ResetScope::Application, &GameplayEventHub::Reset);
  StaticReset::Register("gamecore::PrefabPool", ResetScope::Application, &PrefabPool::Reset);
  StaticReset::Register("gamecore::AssetReferenceHub", ResetScope::Application, &AssetReferenceHub::Reset);

  // --- board ---
  StaticReset::Register("gamecore::HexGridRegistry", ResetScope::Application, &HexGridRegistry::Reset);
  StaticReset::Register("gamecore::HexTile", ResetScope::Level, &HexTile::Reset);
  StaticReset::Register("gamecore::BoardObjectGroup", ResetScope::Level, &BoardObjectGroup::Reset);
  StaticReset::Register("gamecore::MapManager", ResetScope::Application, &MapManager::Reset);
  StaticReset::Register("gamecore::ProximityEventTrigger", ResetScope::Application, &ProximityEventTrigger::Reset);
  StaticReset::Register("gamecore::RenderEffectDriver", ResetScope::Application, &RenderEffectDriver::Reset);

}

}  // namespace gamecore
