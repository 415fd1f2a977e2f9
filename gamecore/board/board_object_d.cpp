// BoardObjectD: the switch, the attacker change and the game-time stamp.
#include "gamecore/board/board_object_d.h"

#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/time_stamp.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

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
  attacker->attackInterval *= 2.0f;
  attacker->attackRate = 1.0f / attacker->attackInterval;
}

float BoardObjectD::StampGameTime(engine::Component& component) {
  engine::GameObject& object = component.GetGameObject();
  TimeStamp* stamp = object.GetComponent<TimeStamp>();
  if (stamp == nullptr) stamp = object.AddComponent<TimeStamp>();
  stamp->time = GameClock::GetGameTime();
  return stamp->time;
}

}  // namespace gamecore
