// ScoreLedger: the running level's score counters. Stand-in: the seven counters a session
// snapshot captures and restores; scoring and the total come with the economy's own work.
#pragma once

#include "gamecore/economy/score_ledger_snapshot.h"

namespace gamecore {

class ScoreLedger {
 public:
  // Copies the seven snapshot fields.
  static ScoreLedgerSnapshot Capture() { return State(); }
  static void Restore(const ScoreLedgerSnapshot& snapshot) { State() = snapshot; }
  static void Reset() { State() = ScoreLedgerSnapshot{}; }

 private:
  static ScoreLedgerSnapshot& State() {
    static ScoreLedgerSnapshot state;
    return state;
  }
};

}  // namespace gamecore
