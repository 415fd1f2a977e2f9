// ObjectiveRegistry: the level's objectives and their announcement queue. Stand-in: only the
// announcement flag, set directly, the counting-objective capture (four zeros: no counting
// objective is registered yet) and Add keeping the objectives; Clear and the counting objectives come with the economy's
// own work.
#pragma once

#include <memory>

#include "gamecore/economy/counting_objective_record.h"
#include "gamecore/economy/objective_base.h"

namespace gamecore {

class ObjectiveRegistry {
 public:
  // An objective announcement is queued.
  static bool IsAnnouncing();
  // Stands for queueing and finishing an announcement until objectives exist.
  static void SetAnnouncing(bool announcing);
  // The first registered counting objective's record; all zero when there is none.
  static CountingObjectiveRecord CaptureCountingObjective();
  // Registers an objective (stand-in: kept alive until the reset; it is not run yet).
  static void Add(std::shared_ptr<ObjectiveBase> objective);
  static void Reset();
};

}  // namespace gamecore
