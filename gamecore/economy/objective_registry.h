// ObjectiveRegistry: the level's objectives and their announcement queue. Stand-in: only the
// announcement flag, set directly; Add, Clear and the counting objectives come with the
// economy's own work.
#pragma once

namespace gamecore {

class ObjectiveRegistry {
 public:
  // An objective announcement is queued.
  static bool IsAnnouncing();
  // Stands for queueing and finishing an announcement until objectives exist.
  static void SetAnnouncing(bool announcing);
  static void Reset();
};

}  // namespace gamecore
