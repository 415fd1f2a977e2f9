// A level record with every kind of field set and the committed golden data, shared by the
// record and store tests.
#pragma once

#include <filesystem>
#include <string>

#include "gamecore/core/level_record.h"
#include "gamecore/foundation/atomic_file.h"

namespace gamecore::testing {

// A committed file of this folder's data/ folder.
inline std::string ReadTestData(const std::string& name) {
  return ReadWholeFile(std::filesystem::path(TW_CORE_TEST_DATA) / name);
}

// The pass phrase of the committed slot texts.
inline constexpr char kTestPassPhrase[] = "test pass phrase";

inline TileSaveRecord SampleTile(std::int32_t id, std::int32_t kind) {
  TileSaveRecord tile;
  tile.id = id;
  tile.x = id;
  tile.y = -id;
  tile.active = true;
  tile.angle = 60.0f;
  tile.kind = kind;
  for (std::int32_t e = 0; e < 6; ++e) tile.edges.push_back(EdgeRecord{e % 5, -1});
  tile.markers = std::vector<ObjectMarkerEntry>{};  // as a stored record reads back
  return tile;
}

inline LevelRecord SampleRecord() {
  LevelRecord record;
  record.inProgress = true;
  record.rounds = 7;
  record.lives = 13;
  record.spareCount = 2;
  record.factor = 1.1f;
  record.lastSaveTime = 1767225600;
  record.playTime = 12.5f;
  record.redraws = 3;
  record.modePlacements = 4;
  record.redrawAwards = 1;
  record.extraIds = {5, 6};
  record.levelFlags = {1, 3};
  record.layout.version = 8;
  record.layout.levelId = "meadow";
  record.layout.startLives = 20;
  record.layout.content.tiles.push_back(SampleTile(1, 2));
  record.snapshot.content.tiles.push_back(SampleTile(2, 3));
  record.snapshot.content.groups.push_back(GroupRecord{"north", 4});
  record.snapshot.deck.pendingEntries.push_back(DeckEntry{3, 1, {1, 2, 3, 4, 5, 0}});
  record.snapshot.deck.tileRecords.push_back(SampleTile(9, 3));
  record.snapshot.lives = 13;
  record.snapshot.rounds = 7;
  record.snapshot.score = ScoreLedgerSnapshot{1, 2, 3, 4, 5, 6, true, 7, 8};
  record.snapshot.rngState = -123456789;
  record.snapshot.factor = 1.1f;
  record.snapshot.countingObjective = CountingObjectiveRecord{2, 3, 10, 1};
  record.snapshot.boostFactor = 1.25f;
  record.snapshot.groupLevels = std::vector<ScoringGroupRecord>{ScoringGroupRecord{2, -2, 3, 2, 1}};
  record.goalCounter = 2;
  record.completedGoals = 5;
  record.objectMoves = 1;
  return record;
}

}  // namespace gamecore::testing
