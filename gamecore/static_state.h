// Registers every game class with static state in the engine's reset list, in dependency order.
#pragma once

namespace gamecore {

// Call after engine::StaticReset::RegisterEngine(). Safe to call more than once.
void RegisterStaticState();

}  // namespace gamecore
