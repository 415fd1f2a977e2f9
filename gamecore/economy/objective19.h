// Objective19: the guided objective of tutorial level 2, added when its intro sequence ends.
// Stand-in: its titles and help page; what it asks of the player comes with the economy's own
// work.
#pragma once

#include <string>

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/objective_base.h"

namespace gamecore {

class Objective19 : public ObjectiveBase {
 public:
  std::string GetTitle() override { return Localized(economy_names::kTitleSuffix); }
  std::string GetText() override { return Localized(economy_names::kTextSuffix); }
  int GetHelpPage() override { return 0; }

 protected:
  const char* KeyName() const override { return "19"; }
};

}  // namespace gamecore
