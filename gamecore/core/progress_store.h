// ProgressStore and ProgressData: the player's lasting progress across levels and slots (best
// results, achievements, marked levels, used unlockables, other levels, completed goal types,
// the largest network). Kept as one INI document in the progress file, each collection in the
// binary object-graph format (NrbfCollections), enciphered under the store's pass phrase and
// written as hexadecimal; the document's text is mirrored to the platform cloud.
//
// Writing sets all eight keys with auto-save off and saves once, so a file never holds some
// keys of one save and some of another. A collection that did not change keeps its stored
// value (the cipher's padding is random, so a new value would differ every time), so a save
// without changes writes the same text and pushes nothing.
//
// A cloud copy is adopted only when it holds all eight keys (every copy the game writes does):
// it is then written to the progress file at once and the document stays bound to the file, so
// file and cloud agree and later saves reach both. A copy lacking a key is not adopted (a
// truncated copy would empty every collection and the next save would spread that); the local
// document stays. Local files are read as they are. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/core/nrbf_collections.h"
#include "gamecore/foundation/ini_document.h"

namespace gamecore {

class ProgressData {
 public:
  static constexpr std::int32_t kVersion = 1;

  std::int32_t version = kVersion;
  BestResults bestResults;
  std::vector<std::int32_t> achievements;        // AchievementId values, in unlock order
  std::vector<std::string> markedLevels;
  std::vector<std::int32_t> usedUnlockables;     // UnlockableKind values
  std::vector<std::string> otherLevels;
  std::vector<std::int32_t> completedGoalTypes;  // GoalType values
  std::int32_t largestNetwork = 0;

  // Sets the six collections, the version 1 and largestNetwork, then saves the document once.
  // A file error of the save leaves (the document stays dirty, so the next save writes again).
  void WriteTo(IniDocument& document, const std::string& passPhrase) const;
  // Reads every key present; a value that cannot be read is warned about and its collection
  // kept. After the achievements the achievement manager's entries are marked unlocked. A
  // version other than 1 empties the six collections.
  void ReadFrom(IniDocument& document, const std::string& passPhrase);
};

class ProgressStore : public engine::Component {
 public:
  ProgressStore();

  static ProgressStore* Instance();

  ProgressData Data;
  IniDocument document;
  std::string persistentDataPath;
  bool loaded = false;
  // The document text last sent to the cloud; none at first.
  std::optional<std::string> lastPushedText;

  bool IsLoaded() const { return loaded; }
  std::string FilePath() const;

  void Load();
  void OnCloudCopy(const std::optional<std::string>& text);
  void Save();

  // The keys a cloud copy must hold to be adopted, in writing order.
  static const std::vector<std::string>& Keys();

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string passPhrase_;
};

}  // namespace gamecore
