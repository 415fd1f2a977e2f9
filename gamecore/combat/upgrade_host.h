// UpgradeHost: the building on a tile that fights. It owns the AttackerMount that spawns and
// drives its attacker, the upgrades bought for it (in the order added), its free upgrade points
// and its kill count; hovering shows its detail popup, a click opens the upgrade panel (only for
// a tile not in hand, under the gameplay context), T or pad button 8 over it cycles the target
// mode and pad button 10 selects it (range shown). All enabled hosts stand in one registry, in
// enabling order. Its state is saved in the tile's record (Capture, Restore). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/interaction/hover_target.h"

namespace engine {
class LineRenderer;
}

namespace gamecore {

class Attacker;
class HexTile;
class UnlockableBase;

// What to show and hide when an unlockable kind is applied to a host.
struct UnlockableVisualSet {
  std::int32_t kind = 0;
  std::vector<engine::Ref<engine::GameObject>> show;
  std::vector<engine::Ref<engine::GameObject>> hide;
};

class UpgradeHost : public engine::Component {
 public:
  static constexpr float kBaseScale = 90.0f;
  // The material property the highlight sets (to 15 for a non-zero source tag).
  static constexpr const char* kHighlightPropertyName = "_HighlightStrength";
  static constexpr float kHighlightValue = 15.0f;
  // The built-in level whose attackers start with double base range.
  static constexpr const char* kDoubleRangeLevelId = "builtin-wide-range";

  UpgradeHost();

  engine::Ref<AttackerMount> mount;
  engine::Ref<engine::GameObject> fireOrigin;
  engine::Ref<engine::GameObject> model;  // its local scale is the host's scale
  engine::Ref<HoverTarget> hoverTarget;
  std::vector<UnlockableVisualSet> optionVisuals;
  engine::Ref<engine::LineRenderer> beam;  // the shield breaker's beam to its first target
  engine::Ref<engine::GameObject> freePointIndicator;
  engine::Ref<engine::GameObject> availableIndicator;
  std::vector<engine::Ref<AttackerBase>> attackers;
  int highlightProperty = 0;
  std::vector<std::shared_ptr<UpgradeBase>> upgrades;
  std::int32_t freePoints = 0;
  std::int32_t killCount = 0;
  engine::Event<> killed;  // raised by AddKill
  std::int32_t bestNetworkTotal = 0;  // the largest kind-4 network total applied to this host
  // The host's display model; its RendererMaterialSwapper lights up with the tile's kind-6 sides.
  engine::Ref<engine::GameObject> display;

  // --- tile ---
  // The HexTile among the component's parents (itself included), or null.
  static HexTile* TileOf(const engine::Component& component);
  static bool TryGetTile(const engine::Component& component, HexTile*& tile);

  // --- upgrades and points ---
  bool HasUpgrade(std::int32_t id) const;
  // Apply, append, then every host's indicators refreshed.
  void AddUpgrade(std::shared_ptr<UpgradeBase> upgrade);
  // The factory's upgrade of the id (nothing for an unknown id).
  void AddUpgrade(std::int32_t id);
  // The upgrades other than the gated ones.
  virtual std::int32_t SpentPoints() const;
  // The shared pool of upgrade points (may be negative).
  static std::int32_t AvailablePoints();
  std::int32_t FreePoints() const { return freePoints; }
  void GrantFreePoint();
  void SpendFreePoint();
  std::int32_t GetKillCount() const { return killCount; }
  // Kill count + 1, the kill event, GameplayEventHub event 6.
  void AddKill();
  virtual void RefreshIndicators();
  // The kind's option visuals, then the reward handed to the attacker (as an Attacker, or null
  // when the mount's attacker is not one).
  virtual void ApplyUnlockable(UnlockableBase& unlockable);

  // --- attacker and model ---
  void ScaleBy(float factor);
  void ResetScale();
  void MultiplyAttack(float factor);
  void SetupAttacker(int sourceTag);
  void RefreshAttackers();
  // The mount's current attacker, or null.
  AttackerBase* GetAttacker() const;
  bool IsSelected() const { return selected_; }
  virtual void ToggleSelected();

  // --- saved state ---
  static UpgradeHostRecord Capture(const UpgradeHost& host);
  // Re-adds the saved upgrades (ids the host already holds, and unknown ids, are skipped), the
  // attacker state, free points and kills, then the indicators.
  static void Restore(UpgradeHost& host, const UpgradeHostRecord& saved);
  // Restored from a record: the host's start leaves the attacker's stats as the restore made
  // them.
  bool IsRestored() const { return restored_; }

  // --- pointer ---
  void OnClick();
  void OnPointerEnter();
  void OnPointerExit();
  // The hover target's click to OnClick, its secondary click to ToggleSelected (start binds
  // them through this).
  void BindHoverEvents();
  // Opens the upgrade selection panel for this host.
  void OpenUpgradePanel();

  // Every enabled host, in the order it was enabled.
  static const std::vector<engine::Ref<UpgradeHost>>& HostRegistry() { return List(); }
  static void Reset() { List().clear(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  // The pointer's hover over the building's collider.
  void OnMouseEnter() override { OnPointerEnter(); }
  void OnMouseExit() override { OnPointerExit(); }

 private:
  static std::vector<engine::Ref<UpgradeHost>>& List() {
    static std::vector<engine::Ref<UpgradeHost>> list;
    return list;
  }
  bool selected_ = false;
  bool restored_ = false;
  bool missingSlotWarned_ = false;
};

}  // namespace gamecore
