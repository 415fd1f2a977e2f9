// ScoringGroup: the list of groups and membership.
#include "gamecore/economy/scoring_group.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/combat/upgrade_host.h"

namespace gamecore {
namespace {

std::vector<std::shared_ptr<ScoringGroup>>& Groups() {
  static std::vector<std::shared_ptr<ScoringGroup>> groups;
  return groups;
}

}  // namespace

std::shared_ptr<ScoringGroup> ScoringGroup::Create() {
  std::shared_ptr<ScoringGroup> group(new ScoringGroup());
  Groups().push_back(group);
  return group;
}

const std::vector<std::shared_ptr<ScoringGroup>>& ScoringGroup::All() { return Groups(); }

void ScoringGroup::AddMember(Kind5Edge& edge) {
  members.emplace_back(&edge);
  edge.group = shared_from_this();
  level = std::max(level, static_cast<std::int32_t>(members.size()) / kMembersPerLevel);
}

void ScoringGroup::RemoveMember(Kind5Edge& edge) {
  const auto it = std::find_if(members.begin(), members.end(),
                               [&edge](const engine::Ref<Kind5Edge>& m) { return m.Id() == edge.Id(); });
  if (it != members.end()) members.erase(it);
  if (!members.empty()) return;
  auto& groups = Groups();
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [this](const std::shared_ptr<ScoringGroup>& g) { return g.get() == this; }),
               groups.end());
}

void ScoringGroup::RefreshAllHostIndicators() {
  for (UpgradeHost* host : engine::FindObjectsOfType<UpgradeHost>()) host->RefreshIndicators();
}

void ScoringGroup::Reset() { Groups().clear(); }

}  // namespace gamecore
