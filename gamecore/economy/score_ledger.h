// ScoreLedger: the running level's score counters. Stand-in: the seven counters a session
// snapshot captures and restores, the kill count and its base, and the lock; scoring, the total
// and the points popup come with the economy's own work.
#pragma once

#include <cstdint>

#include "engine/math/vector3.h"
#include "gamecore/economy/score_ledger_snapshot.h"

namespace gamecore {

class ScoreLedger {
 public:
  // Copies the seven snapshot fields.
  static ScoreLedgerSnapshot Capture() { return State(); }
  static void Restore(const ScoreLedgerSnapshot& snapshot) { State() = snapshot; }
  static void Reset() { State() = ScoreLedgerSnapshot{}; }

  // Unless locked: kill count + 1.
  static void AddKill() {
    if (!State().locked) ++State().kills;
  }
  // 500 x kill count squared.
  static std::int32_t KillBase() { return 500 * State().kills * State().kills; }
  static void Lock() { State().locked = true; }
  static bool IsLocked() { return State().locked; }
  // The points popup at a world position; nothing when locked (the popup comes later).
  static void ShowPointsPopup(engine::Vector3 /*position*/, std::int32_t /*amount*/, bool /*big*/) {}

 private:
  static ScoreLedgerSnapshot& State() {
    static ScoreLedgerSnapshot state;
    return state;
  }
};

}  // namespace gamecore
