// UpgradeOptionGroup: inside the upgrade selection panel, the rows of one unlockable kind's
// upgrades and the links between them; it refreshes them for the panel's host, can select its
// first row, and shows a row's upgrade in the panel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace gamecore {

class UpgradeBase;
class UpgradeHost;
class UpgradeOptionEntry;
class UpgradePathTint;
class UpgradeSelectionPanel;

class UpgradeOptionGroup : public engine::Component {
 public:
  std::int32_t Kind = 0;  // compared with the panel's selected kind
  engine::Ref<UpgradeSelectionPanel> Panel;
  std::vector<engine::Ref<UpgradeOptionEntry>> Entries;  // display order
  std::vector<engine::Ref<UpgradePathTint>> Tints;

  // Every row, then every link; then, unless keepSelection, with selectFirst the first row is
  // selected and its upgrade shown.
  void RefreshAll(UpgradeHost& host, bool selectFirst, bool keepSelection);
  // The panel shows the upgrade; only its row keeps the selected mark.
  void ShowDetails(const std::shared_ptr<UpgradeBase>& upgrade);
};

}  // namespace gamecore
