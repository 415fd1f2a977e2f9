// Objective25: the event objective of tutorial level 3: place a kind-0 building tile. It has
// texts of its own but shares Objective19's placement handler and clip; it pays 100 and
// registers nothing.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/objective19.h"

namespace gamecore {

class Objective25 : public Objective19 {
 public:
  Objective25() : Objective19(economy_names::kEventObjectiveReward) {}

  void Complete() override;

 protected:
  const char* KeyName() const override { return "25"; }
};

}  // namespace gamecore
