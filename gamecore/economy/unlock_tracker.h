// UnlockTracker: the score-threshold unlocks of the running level. Stand-in: the rebuild the
// level builds call; the unlock list and its notices come with the economy's own work.
#pragma once

namespace gamecore {

class UnlockTracker {
 public:
  // Rebuilds the unlocked list from the current record's layout; announce shows the notices.
  static void Rebuild(bool /*announce*/) {}
};

}  // namespace gamecore
