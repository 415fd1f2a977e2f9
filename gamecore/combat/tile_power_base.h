// TilePowerBase: the power on a power tile. Stand-in: the used flag, the kind and refresh hooks
// and the list of all powers (a power is in it while enabled); the board event, visuals and
// concrete powers come with the combat code's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace gamecore {

class TilePowerBase : public engine::Component {
 public:
  bool used = false;
  // Every concrete power answers its own constant kind 1 to 16.
  virtual int GetKind() const { return 0; }
  // Called after a restore.
  virtual void Refresh() {}
  void MarkUsed() { used = true; }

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
