// UpgradeHost: the upgrades of a tile that carries a building. Stand-in: keeps the saved record
// as it was restored, answers upgrade queries from its ids and reaches its attacker through its
// mount, counts its kills (raising its kill event) and keeps the registry of all hosts (a host
// is in it while enabled); the upgrade objects, indicators and panel come with the combat
// code's own work.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include <vector>

#include "engine/events/event.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/unlockable.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

class HexTile;
class Unlockable;
class UpgradeBase;

class UpgradeHost : public engine::Component {
 public:
  std::int32_t bestNetworkTotal = 0;  // the largest kind-4 network total applied to this host
  std::int32_t freeUpgradePoints = 0;  // written by the upgrade panel
  engine::Ref<AttackerMount> mount;
  // The host's display model; its RendererMaterialSwapper lights up with the tile's kind-6 sides.
  engine::Ref<engine::GameObject> display;
  engine::Ref<HoverTarget> hoverTarget;  // the pointer's hover over the host
  // Opens the upgrade selection panel for this host; the panel comes with the combat code's own
  // work, so for now it does nothing.
  void OpenUpgradePanel() {}

  // Selection shows the building's range (the range display comes with the combat code's own
  // work).
  bool IsSelected() const { return selected_; }
  virtual void ToggleSelected() { selected_ = !selected_; }

  static UpgradeHostRecord Capture(const UpgradeHost& host) { return host.record_; }
  static void Restore(UpgradeHost& host, const UpgradeHostRecord& saved) { host.record_ = saved; }

  // An upgrade with this id is in the host's list.
  bool HasUpgrade(std::int32_t id) const {
    return std::find(record_.ids.begin(), record_.ids.end(), id) != record_.ids.end();
  }
  void AddUpgrade(std::int32_t id) { record_.ids.push_back(id); }
  // Applies the upgrade, lists its id and refreshes every host's indicators.
  void AddUpgrade(const std::shared_ptr<UpgradeBase>& upgrade);
  // Free upgrade points of this host, spent on the gated upgrades.
  std::int32_t freePoints = 0;
  // The shared pool of upgrade points (may be negative).
  static std::int32_t AvailablePoints();
  // The tile among the component's parents (itself included), or null.
  static HexTile* TileOf(const engine::Component& component);

  // The mount's current attacker, or null.
  AttackerBase* GetAttacker() const {
    const AttackerMount* m = mount.Get();
    return m != nullptr ? m->attacker.Get() : nullptr;
  }

  // Free upgrade points, spent on the gated upgrades.
  std::int32_t FreePoints() const { return record_.freePoints; }
  // Free points + 1, the free-point sound, gameplay event 5, the indicators.
  void GrantFreePoint() {
    ++record_.freePoints;
    const AssetReferenceHub* hub = AssetReferenceHub::Instance();
    if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) pool->Play2D(hub->freeUpgradePoint);
    GameplayEventHub::FreeUpgradePoint().Raise();
    RefreshIndicators();
  }

  // Multiplies each component of the model's local scale by the factor (the host's own object
  // while it has no display model).
  void ScaleBy(float factor) {
    engine::GameObject* model = display.Get() != nullptr ? display.Get() : &GetGameObject();
    model->GetTransform().SetLocalScale(model->GetTransform().LocalScale() * factor);
  }

  // Hands a granted reward to the host's attacker: as an Attacker, or null when the mount's
  // attacker is not one. (The option visuals of the kind come with the combat code's own work.)
  virtual void ApplyUnlockable(UnlockableBase& unlockable) {
    if (auto* attackerUnlockable = dynamic_cast<AttackerUnlockable*>(&unlockable)) {
      attackerUnlockable->ApplyToAttacker(dynamic_cast<Attacker*>(GetAttacker()));
    }
  }

  // Upgrade points the host has spent (its upgrades other than the gated ones).
  virtual std::int32_t SpentPoints() const { return 0; }

  // Shows the host's upgrade-point and level indicators again.
  virtual void RefreshIndicators() {}

  engine::Event<> killed;  // raised by AddKill
  // Creatures killed by the host's attacker (saved with the host).
  std::int32_t GetKillCount() const { return record_.kills; }
  // Kill count + 1, then the kill event.
  void AddKill() {
    ++record_.kills;
    killed.Raise();
  }

  // Every enabled host, in the order it was enabled.
  static const std::vector<engine::Ref<UpgradeHost>>& HostRegistry() { return List(); }
  static void Reset() { List().clear(); }

 protected:
  void OnEnable() override { List().emplace_back(this); }
  void OnDisable() override {
    auto& list = List();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->Id() == Id()) {
        list.erase(it);
        break;
      }
    }
  }

 private:
  UpgradeHostRecord record_;  // what the host's upgrades would capture
  static std::vector<engine::Ref<UpgradeHost>>& List() {
    static std::vector<engine::Ref<UpgradeHost>> list;
    return list;
  }
  bool selected_ = false;
};

}  // namespace gamecore
