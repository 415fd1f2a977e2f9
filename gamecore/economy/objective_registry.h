// ObjectiveRegistry: the running level's objectives. It gives each added objective a row in the
// HUD's objectives panel, announces new objectives one after another in the hint panel, removes
// them with their row's exit effect, keeps exactly one random counting objective (drawing a new
// one when one goes), creates counting objectives by kind, captures and restores the counting
// objective for the session snapshot, and is cleared at level reset and on leaving the level.
// Main thread only; Add, Remove and Clear may run inside an objective's listener.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamecore/economy/counting_objective_record.h"

namespace gamecore {

class ObjectiveBase;
class CountingObjectiveBase;

class ObjectiveRegistry {
 public:
  using ObjectivePtr = std::shared_ptr<ObjectiveBase>;

  static void StaticInit();

  // Creates the row, registers the objective, runs its Setup, restarts the row's highlight and
  // queues the announcement (never for a next-unlock objective). An objective already
  // registered is refused: no row, no Setup, no announcement.
  static void Add(ObjectivePtr objective);
  // The row's exit effect, then unregistered; a counting objective is replaced by a new one.
  // Nothing for an objective that is not registered.
  static void Remove(ObjectiveBase& objective);
  // Cleanup of every objective, rows destroyed, both containers emptied.
  static void Clear();
  static void QueueAnnouncement(ObjectivePtr objective);
  // Drops the front announcement and shows the next one.
  static void NextAnnouncement();
  static bool IsAnnouncing();
  static std::vector<ObjectivePtr> ObjectivesInDisplayOrder();
  static void AddRandomCountingObjective();
  static bool CanOfferCountingKind(int kind);
  static std::int32_t CountPowersOnInactiveTiles();
  static std::int32_t CountUncoveredKind2Objects();
  static std::shared_ptr<CountingObjectiveBase> CreateCountingObjective(int kind, bool restoring);
  // The first registered counting objective's record; all zero when there is none.
  static CountingObjectiveRecord CaptureCountingObjective();
  static void RestoreCountingObjective(const CountingObjectiveRecord& record);

  // The registered objectives (order carries no meaning).
  static std::vector<ObjectivePtr> Registered();
  static bool IsRegistered(const ObjectiveBase& objective);
  static std::size_t AnnouncementCount();

  // Static state: Clear, and the objectives kept since dropped.
  static void Reset();
};

}  // namespace gamecore
