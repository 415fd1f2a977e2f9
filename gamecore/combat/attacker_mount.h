// AttackerMount: instantiates the attacker prefab under the building, drives it once a frame
// from the host's update (sort, spawn the queued shots, prune, snap the turret pivot to the
// first target) and shows or hides the range display. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "gamecore/combat/attacker_base.h"

namespace gamecore {

class RendererMaterialSwapper;
class UpgradeHost;

class AttackerMount : public engine::Component {
 public:
  engine::Ref<engine::GameObject> holder;  // parent of the attacker instance
  engine::Ref<engine::GameObject> pivot;   // turned toward the first target
  engine::Ref<engine::GameObject> rangeIndicator;
  engine::Ref<RendererMaterialSwapper> highlight;
  engine::PrefabRef attackerPrefab;
  engine::Ref<engine::GameObject> instance;
  engine::Ref<AttackerBase> attacker;  // none while nothing is mounted

  AttackerBase* Attacker() const { return attacker.Get(); }
  // Destroys an earlier instance, then builds the prefab under the holder for the host.
  AttackerBase* SpawnAttacker(UpgradeHost& host);
  void HideHolder();
  void ShowRange(bool show);
  // The frame's step, run by the host's update (so the host's sort comes first); nothing
  // without a live instance.
  void UpdateMount();

 protected:
  void OnDestroy() override;
};

}  // namespace gamecore
