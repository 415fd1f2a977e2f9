// LeaderboardService: sends level results to the game server (and to the level's Steam
// leaderboard when Steam is signed on), fetches a level's result list
// with the player's own row, keeps the best score per level in the progress data, and hides
// the names of users on the hidden-user list. A stored best is never lowered: a fetch that
// shows a lower own row (a result whose submit failed) keeps the local best. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "gamecore/presentation/components/tw_shared_value.h"

namespace gamecore {

using LeaderboardEntry = TWSharedValue;

class LeaderboardService : public engine::Component {
 public:
  using DoneCallback = std::function<void()>;
  using EntriesCallback = std::function<void(const std::vector<TWSharedValue>&)>;

  // The best-score variant this service reads and writes.
  static constexpr std::int32_t kVariant = 0;
  // The fetch's fifth argument.
  static constexpr std::int32_t kFetchPage = 1;

  static LeaderboardService* Instance();

  // The list of the last fetch answered with 200; none before.
  std::optional<std::vector<TWSharedValue>> LastEntries;

  void Submit(const std::string& levelId, std::int32_t extraNumber, const std::string& extraText, std::int32_t score,
              DoneCallback callback);
  void SubmitDefault(const std::string& levelId, std::int32_t score, DoneCallback callback) {
    Submit(levelId, -1, std::string(), score, std::move(callback));
  }
  std::int32_t GetBestEntry(const std::string& levelId) const;
  // The routine; the caller starts it on this component.
  engine::Coroutine FetchEntries(std::string levelId, std::int32_t kind, EntriesCallback callback);
  void StartFetch(const std::string& levelId, std::int32_t kind, EntriesCallback callback);
  // Hides the names of listed users in LastEntries (never brings one back).
  void ApplyBlockedNames();
  // The hidden-user rule on the last fetched list: the shown name of every entry whose user id
  // is on the progress data's hidden list, and the shown text of every entry whose text id is,
  // become the mask text, in place; nothing is ever unmasked.
  void ApplyHiddenUsers() { ApplyBlockedNames(); }
  // The same rule on another list.
  static void ApplyHiddenUsers(std::vector<TWSharedValue>& entries);
  std::int32_t GetOwnRank() const;
  std::int32_t GetOwnScore() const;

  // Asks the platform for the names of the entries' user keys (and second keys), in entry order;
  // done runs once they are answered. Rows then read the names from the facade's cache.
  static void ResolveEntryNames(const std::vector<TWSharedValue>& entries, std::function<void()> done);

  // Reads a fetch answer's rows into entries (none without the marker or when malformed).
  static std::vector<TWSharedValue> ParseRows(const std::string& answerText);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Coroutine SubmitRoutine(std::string levelId, std::int32_t extraNumber, std::string extraText,
                                  std::int32_t score, DoneCallback callback);
  // Raises the best of (level, variant 0) to score; true when it changed.
  static void RaiseBest(const std::string& levelId, std::int32_t score);
  const TWSharedValue* OwnEntry() const;
};

}  // namespace gamecore
