// TilePowerBase: the power on a power tile. Stand-in: the used flag, the kind and refresh hooks
// the kinds a level allows, the shown kind with its name and description, and the list of all
// powers (a power is in it while enabled); the board event, visuals and concrete powers come
// with the combat code's own work.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {

class TilePowerBase : public engine::Component {
 public:
  bool used = false;
  // Every concrete power answers its own constant kind 1 to 16.
  virtual int GetKind() const { return 0; }
  // The kind the player sees: outside the level editor an unused power of kind 2, 4 or 6
  // shows as 14.
  int GetShownKind() const {
    const int kind = GetKind();
    const SessionController* session = SessionController::Instance();
    const bool editing = session != nullptr && session->IsEditing();
    return !editing && !used && (kind == 2 || kind == 4 || kind == 6) ? 14 : kind;
  }
  // The localized name and description (keys formed from the shown kind).
  virtual std::string GetName() const {
    return Localization::Get("power." + std::to_string(GetShownKind()) + ".name");
  }
  virtual std::string GetDescription() const {
    return Localization::Get("power." + std::to_string(GetShownKind()) + ".text");
  }
  // Called after a restore.
  virtual void Refresh() {}
  void MarkUsed() { used = true; }
  // Outside layout play mode 1 every kind is allowed; mode 1 leaves out 2, 3, 4, 7 to 12 and 15.
  static bool IsKindAllowed(int kind) {
    LevelStore* store = LevelStore::Instance();
    const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
    if (record == nullptr || record->layout.playMode != 1) return true;
    const bool refused = kind == 2 || kind == 3 || kind == 4 || (kind >= 7 && kind <= 12) || kind == 15;
    return !refused;
  }

  // Every enabled power, in the order it was enabled.
  static const std::vector<engine::Ref<TilePowerBase>>& AllPowers() { return List(); }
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
  static std::vector<engine::Ref<TilePowerBase>>& List() {
    static std::vector<engine::Ref<TilePowerBase>> list;
    return list;
  }
};

}  // namespace gamecore
