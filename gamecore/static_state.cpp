// The game's static state, listed once in dependency order (foundation first).
#include "gamecore/static_state.h"

#include "engine/core/static_reset.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

void RegisterStaticState() {
  using engine::ResetScope;
  using engine::StaticReset;

  // --- foundation ---
  StaticReset::Register("gamecore::XorShiftRandom", ResetScope::Application, &XorShiftRandom::Reset);
  StaticReset::Register("gamecore::CollectionExtensions", ResetScope::Application,
                        &CollectionExtensions::Reset);
  StaticReset::Register("gamecore::UndoHistory", ResetScope::Application, &UndoHistory::Reset);
  StaticReset::Register("gamecore::SettingsFile", ResetScope::Application, &SettingsFile::Reset);


  // --- input ---


  // --- platform ---
  StaticReset::Register("gamecore::PlatformServices", ResetScope::Application, &PlatformServices::Reset);


  // --- core ---


  // --- board ---


}

}  // namespace gamecore
