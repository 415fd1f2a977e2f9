// Objective24: the event objective tutorial level 3 registers when its first kind-1 tile is
// handed out: play out a round. Every round start while it listens waits (one routine each)
// until the board is quiet; the first quiet board completes it, once, while its HUD row exists;
// pays 100.
#pragma once

#include <memory>

#include "engine/coro/coroutine.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"

namespace gamecore {

class Objective24 : public OneTimeObjectiveBase {
 public:
  Objective24() : OneTimeObjectiveBase(economy_names::kEventObjectiveReward) {}

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 13; }

  void OnRoundStarted();
  static engine::Coroutine QuietBoardRoutine(std::weak_ptr<Objective24> self);

 protected:
  const char* KeyName() const override { return "24"; }

 private:
  bool completed_ = false;
};

}  // namespace gamecore
