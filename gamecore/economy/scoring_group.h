// ScoringGroup: the scoring network of kind-5 sides: its members, its level and the levels
// already paid. Every ten members make one level; a level is celebrated (markers, sound, event)
// when it is reached and paid to the score ledger once the network touches a kind-6 side. The
// levels of the active groups, less what the upgrade hosts spent, are the shared upgrade-point
// pool. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "gamecore/economy/scoring_group_record.h"

namespace gamecore {

class Kind5Edge;

class ScoringGroup : public std::enable_shared_from_this<ScoringGroup> {
 public:
  using Members = std::vector<engine::Ref<Kind5Edge>>;

  // Every members-per-level sides raise the level by one.
  static constexpr std::int32_t kMembersPerLevel = 10;

  Members members;                 // in joining order
  std::int32_t level = 0;          // highest member count / 10 reached; only rises
  std::int32_t awardedLevels = 0;  // levels already paid

  // A new, empty group, registered in the list of groups.
  static std::shared_ptr<ScoringGroup> Create();
  // Every registered group, in creation order.
  static const std::vector<std::shared_ptr<ScoringGroup>>& All();

  // Appends the edge, sets its group reference, UpdateLevel, then pays what is owed.
  void AddMember(Kind5Edge& edge);
  // Removes the edge; a group left empty leaves the list of groups.
  void RemoveMember(Kind5Edge& edge);
  // A copy of the members.
  Members ToList() const { return members; }
  // Raises the level to the member count / 10 and celebrates it when the level is in play.
  void UpdateLevel();
  // Drops destroyed members from the front; true when the first member's tile is active.
  bool IsActive();

  // Σ level of the active groups, less every host's spent points; may be negative.
  static std::int32_t AvailableUpgradePoints();
  // Every upgrade host refreshes its indicators.
  static void RefreshAllHostIndicators();
  // Drops destroyed members from the front of every group; empty groups leave the list.
  static void PruneDead();

  // For the session snapshot: every group above level 0, named by its first live member that is
  // not on the held tile, with its level and paid levels.
  static std::vector<ScoringGroupRecord> CaptureLevels();
  // Right after a restored board is loaded: each record's level and paid levels go to its
  // member's group (the larger values kept). Without records (a snapshot older than the list)
  // every level reached while the restored board is linked again counts as paid, until
  // EndRestoredRelink.
  static void RestoreLevels(const std::optional<std::vector<ScoringGroupRecord>>& records);
  // The restored board's networks are linked again: levels pay as usual from here on.
  static void EndRestoredRelink();

  // Empties the list of groups (level scope).
  static void Reset();

 private:
  ScoringGroup() = default;
  void PayOwedLevels();
  void Celebrate();
  void DropDeadFront();
};

}  // namespace gamecore
