// LevelRecord and SessionSnapshot copies and resets.
#include "gamecore/core/level_record.h"

namespace gamecore {

// Copies level state field by field and clears parts of it for a new run. A level record's copy
// takes its snapshot through SessionSnapshot::Clone, and LevelStore encodes such a copy while the
// original keeps changing. The fields are listed by hand, so a new one left out here silently
// takes its default in the copy.
SessionSnapshot SessionSnapshot::Clone() const {
  SessionSnapshot copy;
  copy.content = content;  // value lists: a copy shares nothing with the source
  copy.deck = deck.Clone();
  copy.lives = lives;
  copy.rounds = rounds;
  copy.score = score;
  copy.rngState = rngState;
  copy.factor = factor;
  copy.countingObjective = countingObjective.Clone();
  copy.boostFactor = boostFactor;
  copy.groupLevels = groupLevels;
  return copy;
}

LevelRecord LevelRecord::Clone() const {
  LevelRecord copy;
  copy.saveMark = saveMark;
  copy.auxRef = auxRef;
  copy.inProgress = inProgress;
  copy.rounds = rounds;
  copy.lives = lives;
  copy.spareCount = spareCount;
  copy.factor = factor;
  copy.lastSaveTime = lastSaveTime;
  copy.playTime = playTime;
  copy.redraws = redraws;
  copy.extraIds = extraIds;
  copy.levelFlags = levelFlags;
  copy.layout = layout.Clone();
  copy.snapshot = snapshot.Clone();
  copy.goalCounter = goalCounter;
  copy.modePlacements = modePlacements;
  copy.redrawAwards = redrawAwards;
  copy.completedGoals = completedGoals;
  copy.objectMoves = objectMoves;
  return copy;
}

// The layout, the snapshot and the counters stay as they are.
void LevelRecord::ClearProgress() {
  inProgress = false;
  extraIds.clear();
  levelFlags.clear();
}

// Leaves inProgress and extraIds alone, so a running level stays marked as running.
void LevelRecord::ResetCounters() {
  levelFlags.clear();
  goalCounter = 0;
  completedGoals = 0;
  modePlacements = 0;
  redrawAwards = 0;
  objectMoves = 0;
}

}  // namespace gamecore
