// UpgradePathTint: the link graphic between two upgrades of an option group: the open colour
// while its start is owned and its end can be taken now, else the closed colour.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class UpgradeHost;

class UpgradePathTint : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> Graphic;
  std::int32_t RequiredId = 0;
  std::int32_t NextId = 0;

  void Refresh(UpgradeHost& host);
};

}  // namespace gamecore
