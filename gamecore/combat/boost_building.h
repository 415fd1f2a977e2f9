// BoostBuilding: the building on kind-6 building tiles. Stand-in: the saved fields, Activate,
// the bonus formula, the live list and the shared attack multiplier; the fired visuals come with
// the combat code's own work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

class BoostBuilding : public engine::Component {
 public:
  std::int32_t level = 0;
  std::int32_t configuredKind = 2;  // set in the prefab; no code changes it
  std::int32_t bonusPercent = 0;
  bool fired = false;
  std::int32_t pieceIndex = 0;  // the building piece the tile was built from
  std::int32_t link = 0;  // the id of the tile the link names; 0 = none (as the tile record stores it)
  std::int32_t buildingType = 0;  // type 2 is the one the hunt's camera hint points at
  std::string buildingName;  // shared by the six parts of one building
  void Activate() { fired = true; }
  // Writes its level's price into its price display (none yet).
  void UpdatePrice() {}
  // level x 10 + 20; 20 on an expanding map outside the level editor.
  void UpdateBonusPercent() {
    const SessionController* session = SessionController::Instance();
    const bool editing = session != nullptr && session->IsEditing();
    LevelStore* store = LevelStore::Instance();
    const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
    const bool expanding = record != nullptr && record->layout.shape.expandingMap;
    bonusPercent = expanding && !editing ? 20 : level * 10 + 20;
  }

  // The buildings' shared attack multiplier: 1.0 after a level reset; a session snapshot keeps
  // it and a restore sets it back.
  static float& AttackMultiplier() {
    static float multiplier = 1.0f;
    return multiplier;
  }
  static void ResetGlobalMultiplier() { AttackMultiplier() = 1.0f; }

  // Every live boost building, in registration order (registered when it wakes).
  static const std::vector<engine::Ref<BoostBuilding>>& Registry() { return List(); }
  static const std::vector<engine::Ref<BoostBuilding>>& AllBuildings() { return List(); }
  static void Reset() { List().clear(); }

 protected:
  void Awake() override { List().emplace_back(this); }
  void OnDestroy() override {
    auto& list = List();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->Id() == Id()) {
        list.erase(it);
        break;
      }
    }
  }

 private:
  static std::vector<engine::Ref<BoostBuilding>>& List() {
    static std::vector<engine::Ref<BoostBuilding>> list;
    return list;
  }
};

}  // namespace gamecore
