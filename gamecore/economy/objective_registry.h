// ObjectiveRegistry: the level's objectives and their announcement queue. Stand-in: only the
// announcement flag, set directly, the list that Add appends to, and the counting-objective
// capture (four zeros: no counting objective is registered yet); setting objectives up, Clear and
// the counting objectives come with the economy's own work.
#pragma once

#include <memory>
#include <vector>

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
  // Registers an objective of the running level.
  static void Add(std::shared_ptr<ObjectiveBase> objective);
  // The registered objectives, in registration order.
  static const std::vector<std::shared_ptr<ObjectiveBase>>& Objectives();
  static void Reset();
};

}  // namespace gamecore
