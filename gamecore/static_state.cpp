// The game's static state, listed once in dependency order (foundation first).
#include "gamecore/static_state.h"

#include "engine/core/static_reset.h"

namespace gamecore {

void RegisterStaticState() {
  using engine::ResetScope;
  using engine::StaticReset;

  // --- foundation ---


  // --- input ---


  // --- platform ---


  // --- core ---


  // --- board ---


}

}  // namespace gamecore
