// LevelRecord and SessionSnapshot: the whole state of one level slot and the running level's
// content from which an interrupted level (or an undo) is rebuilt. Plain values; each field
// table drives both the JSON writing and reading, in stored order under the field names.
//
// Stored form left to us: auxRef is a text member, written empty by every record the game
// makes; extraIds holds int32 values; members missing from a text keep the defaults below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/deck_snapshot.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/economy/counting_objective_record.h"
#include "gamecore/economy/score_ledger_snapshot.h"
#include "gamecore/economy/scoring_group_record.h"

namespace gamecore {

struct SessionSnapshot {
  BoardContent content;
  DeckSnapshot deck;
  std::int32_t lives = 0;
  std::int32_t rounds = 0;
  ScoreLedgerSnapshot score;
  std::int32_t rngState = 0;  // the shared generator's state, its bits as a signed value
  float factor = 0.0f;
  CountingObjectiveRecord countingObjective;
  float boostFactor = 0.0f;  // the boost buildings' shared attack multiplier
  // The levelled scoring groups with their paid levels; absent in snapshots written before the
  // list existed (a restore then counts every group that reaches a kind-6 side as paid).
  std::optional<std::vector<ScoringGroupRecord>> groupLevels;
  friend bool operator==(const SessionSnapshot&, const SessionSnapshot&) = default;

  SessionSnapshot Clone() const;

  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = SessionSnapshot;
    return std::tuple{JsonField{"content", &S::content},   JsonField{"deck", &S::deck},
                      JsonField{"lives", &S::lives},       JsonField{"rounds", &S::rounds},
                      JsonField{"score", &S::score},       JsonField{"rngState", &S::rngState},
                      JsonField{"factor", &S::factor},     JsonField{"countingObjective", &S::countingObjective},
                      JsonField{"boostFactor", &S::boostFactor}, JsonField{"groupLevels", &S::groupLevels}};
  }
};

struct LevelRecord {
  std::int32_t saveMark = 0;  // set to 0 by every save; nothing else uses it
  std::string auxRef;         // carried by the copy; nothing else uses it
  bool inProgress = false;    // a level runs in this slot and can be resumed from snapshot
  std::int32_t rounds = 0;
  std::int32_t lives = 0;
  std::int32_t spareCount = 0;  // carried by the copy; nothing else uses it
  float factor = 1.0f;          // level-wide multiplier
  std::int64_t lastSaveTime = 0;  // Unix seconds (UTC) of the last save; decides which copy is newer
  float playTime = 0.0f;          // unscaled seconds while the slot was current
  std::int32_t redraws = 0;
  std::int32_t modePlacements = 0;
  std::int32_t redrawAwards = 0;
  std::vector<std::int32_t> extraIds;
  std::vector<std::int32_t> levelFlags;  // LevelFlag values already fired in this slot
  MapLayoutRecord layout;
  SessionSnapshot snapshot;
  std::int32_t goalCounter = 0;
  std::int32_t completedGoals = 0;
  std::int32_t objectMoves = 0;
  friend bool operator==(const LevelRecord&, const LevelRecord&) = default;

  // A new record with every field of this one, its lists new and the layout and snapshot
  // deep copies. The redraw count is carried too, so a level resumed from a slot keeps it.
  LevelRecord Clone() const;
  // inProgress off, extraIds and levelFlags emptied.
  void ClearProgress();
  // levelFlags emptied; goalCounter, completedGoals, modePlacements, redrawAwards and
  // objectMoves 0.
  void ResetCounters();
  std::int32_t GetGoalCounter() const { return goalCounter; }
  void IncrementGoalCounter() { ++goalCounter; }

  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = LevelRecord;
    return std::tuple{JsonField{"saveMark", &R::saveMark},
                      JsonField{"auxRef", &R::auxRef},
                      JsonField{"inProgress", &R::inProgress},
                      JsonField{"rounds", &R::rounds},
                      JsonField{"lives", &R::lives},
                      JsonField{"spareCount", &R::spareCount},
                      JsonField{"factor", &R::factor},
                      JsonField{"lastSaveTime", &R::lastSaveTime},
                      JsonField{"playTime", &R::playTime},
                      JsonField{"redraws", &R::redraws},
                      JsonField{"modePlacements", &R::modePlacements},
                      JsonField{"redrawAwards", &R::redrawAwards},
                      JsonField{"extraIds", &R::extraIds},
                      JsonField{"levelFlags", &R::levelFlags},
                      JsonField{"layout", &R::layout},
                      JsonField{"snapshot", &R::snapshot},
                      JsonField{"goalCounter", &R::goalCounter},
                      JsonField{"completedGoals", &R::completedGoals},
                      JsonField{"objectMoves", &R::objectMoves}};
  }
};

}  // namespace gamecore
