// RegisteredUiRefresher: re-applies the interface content of every registered refresher.
// Stand-in: refreshers register an action and keep the registration alive; RefreshAll runs
// the live ones in registration order.
#pragma once

#include <functional>
#include <memory>

namespace gamecore {

class RegisteredUiRefresher {
 public:
  using Registration = std::shared_ptr<std::function<void()>>;

  // The refresher stays registered while the returned registration lives.
  static Registration Register(std::function<void()> refresh);
  // Runs every live refresher; dead entries are pruned.
  static void RefreshAll();
  static void Reset();
};

}  // namespace gamecore
