// BoardObjectD: the switch, the attacker change and the game-time stamp.
#include "gamecore/board/board_object_d.h"

#include "engine/physics/collider.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/creature_speed_factor.h"
#include "gamecore/combat/time_stamp.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Handles two independent contacts: a placed tile swaps the off and on children and slows the
// attacker found through the tile's upgrade host, while trigger contacts stamp a creature's speed
// factor. The children switch before the tile is checked, so they change even when no attacker is
// found. StampGameTime reuses an existing stamp, so a later call overwrites the earlier time.
void BoardObjectD::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  if (engine::GameObject* off = offChild.Get()) off->SetActive(false);
  if (engine::GameObject* on = onChild.Get()) on->SetActive(true);
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  const UpgradeHost* host = tile->GetGameObject().GetComponentInChildren<UpgradeHost>(true);
  if (host == nullptr) return;
  const AttackerMount* mount = host->mount.Get();
  AttackerBase* attacker = mount != nullptr ? mount->attacker.Get() : nullptr;
  if (attacker == nullptr) return;
  // Rate is kept as the reciprocal of interval, so both change together: an interval of 2 becomes
  // 4 and the rate 0.25.
  attacker->interval *= 2.0f;
  attacker->rate = 1.0f / attacker->interval;
}

void BoardObjectD::Touch(engine::Collider& other) {
  Creature* creature = other.GetGameObject().GetComponent<Creature>();
  if (creature == nullptr || !engine::IsAlive(creature)) return;
  auto* factor = creature->GetGameObject().GetComponent<CreatureSpeedFactor>();
  // A factor already waiting to be destroyed would take the new time with it, so it is replaced
  // rather than refreshed.
  if (factor == nullptr || factor->IsPendingDestroy()) factor = creature->GetGameObject().AddComponent<CreatureSpeedFactor>();
  factor->refreshTime = GameClock::GetGameTime();
}

float BoardObjectD::StampGameTime(engine::Component& component) {
  engine::GameObject& object = component.GetGameObject();
  TimeStamp* stamp = object.GetComponent<TimeStamp>();
  if (stamp == nullptr) stamp = object.AddComponent<TimeStamp>();
  stamp->time = GameClock::GetGameTime();
  return stamp->time;
}

}  // namespace gamecore
