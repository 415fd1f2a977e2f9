// The perk object: the child of a kind-1 tile that the tile factory gives the perk of its
// feature kind. It carries the trigger that creatures walk through, the tier stars and their
// flash, and the visuals its tile feature plays (animator, switch-off effect, popup hover).
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Stars shown for tiers 0 to 5 (star 0 always).
inline constexpr int kPerkStarCount = 6;
// Radius of the trigger around the tile's centre that a passing creature enters.
inline constexpr float kPerkTriggerRadius = 12.0f;

engine::GameObject* BuildPerkObject();

}  // namespace content
