// The game's static state, listed once in dependency order (foundation first).
#include "gamecore/static_state.h"

#include "engine/core/static_reset.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"

namespace gamecore {

void RegisterStaticState() {
  using engine::ResetScope;
  using engine::StaticReset;

  // --- foundation ---


  // --- input ---
  StaticReset::Register("gamecore::InputLinks", ResetScope::Application, &InputLinks::Reset);
  StaticReset::Register("gamecore::InputState", ResetScope::Application, &InputState::Reset);
  StaticReset::Register("gamecore::InputMode", ResetScope::Application, &InputMode::Reset);


  // --- platform ---


  // --- core ---


  // --- board ---


}

}  // namespace gamecore
