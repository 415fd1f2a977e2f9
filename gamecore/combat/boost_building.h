// BoostBuilding: the building on a kind-6 tile. Until it fires its bonus percent falls by one a
// round (down to minimumPercent); it fires once, on a placement, when its tile is active, lies on
// a connector path and faces an active tile: its feature releases its creatures, every host
// standing on an active tile and the shared AttackMultiplier are multiplied by
// 1 + percent / 100, a compound structure may appear, and the connected buildings of the same
// level are consumed silently. Its price (the creatures' hit point value) grows with its level.
// Every enabled building stands in AllBuildings. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class HexTile;

class BoostBuilding : public engine::Component {
 public:
  static constexpr std::int32_t kBonusFlagPercent = 20;
  static constexpr float kMarkerHeight = 45.0f;
  // A level id that starts with this text halves every price.
  static constexpr const char* kHalfPriceLevelPrefix = "builtin-halfprice";

  std::vector<engine::Ref<engine::GameObject>> unfiredObjects;  // shown until it fires
  std::vector<engine::Ref<engine::GameObject>> firedObjects;    // shown once it has fired
  std::int32_t buildingType = 0;  // the piece of its structure; picks the prefab on restore
  bool inert = false;             // no marker, and firing does nothing but mark it fired
  std::int32_t minimumPercent = 10;
  // Handed to the tile feature when it fires, and on to every creature that feature releases.
  std::string killMessageKey;
  std::int32_t level = 0;
  std::int32_t percent = 0;
  bool fired = false;
  engine::Ref<engine::GameObject> unfiredMarker;
  std::string buildingName;  // shared by the six parts of one building

  // --- listeners ---
  void OnBoardChanged(HexTile* placed);
  void OnRoundStarted();

  // --- firing ---
  // Marks it fired (once): unsubscribed, marker hidden, fired visuals shown. No sound.
  void Activate();
  // The firing effects (nothing at all when inert).
  void Fire();

  // --- price and percent ---
  void UpdatePrice();
  void UpdateBonusPercent();
  bool HasFired() const { return fired; }
  std::int32_t BonusPercent() const { return percent; }
  // 1000, 3000, 6000, then price(n - 1) + 6000 (n - 2), each step halved in half-price levels;
  // computed in a loop, saturating at the int32 maximum. A negative level prices as level 0.
  static std::int32_t PriceOfLevel(std::int32_t level);
  static std::int32_t PriceOfLevel(std::int32_t level, bool halved);

  // --- markers and popup ---
  void ShowUnfiredMarker();
  void HideUnfiredMarker();
  void ShowInfo();
  void HideInfo();

  // --- saved state ---
  BoostBuildingState CaptureState() const;
  void RestoreState(const BoostBuildingState& state);

  // --- class state ---
  // The product of (1 + percent / 100) of the buildings fired in the level.
  static float& AttackMultiplier();
  static void ResetGlobalMultiplier() { AttackMultiplier() = 1.0f; }
  static const std::vector<engine::Ref<BoostBuilding>>& AllBuildings() { return List(); }
  static void InitStatics() { List(); }
  static void Reset() { List().clear(); }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnMouseEnter() override { ShowInfo(); }
  void OnMouseExit() override { HideInfo(); }

 private:
  void Unsubscribe();
  // The steps of Activate without the fired test.
  void MarkFired();
  static std::vector<engine::Ref<BoostBuilding>>& List() {
    static std::vector<engine::Ref<BoostBuilding>> list;
    return list;
  }
  bool subscribed_ = false;
};

}  // namespace gamecore
