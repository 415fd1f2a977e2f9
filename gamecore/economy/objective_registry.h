// ObjectiveRegistry: the level's objectives and their announcement queue. Stand-in: only the
// announcement flag, set directly, and the counting-objective capture (four zeros: no counting
// objective is registered yet); Add, Clear and the counting objectives come with the economy's
// own work.
#pragma once

#include "gamecore/economy/counting_objective_record.h"

namespace gamecore {

class ObjectiveRegistry {
 public:
  // An objective announcement is queued.
  static bool IsAnnouncing();
  // Stands for queueing and finishing an announcement until objectives exist.
  static void SetAnnouncing(bool announcing);
  // The first registered counting objective's record; all zero when there is none.
  static CountingObjectiveRecord CaptureCountingObjective();
  static void Reset();
};

}  // namespace gamecore
