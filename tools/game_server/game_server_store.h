// GameServerStore: the game server's SQLite database. Every statement is prepared with bound
// parameters; passwords are kept as salted scrypt hashes and sign-in tokens as SHA-256 hashes
// with an expiry. Used from the server's request threads under one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace tools {

class GameServerStore {
 public:
  struct Account {
    std::int64_t id = 0;
    std::string name;
    std::int32_t customId = 0;
  };
  struct ResultRow {
    std::string playerKey;
    std::string name;
    std::int32_t score = 0;
    std::int32_t extraNumber = 0;
  };

  // Opens (creating when missing) the database; throws std::runtime_error on failure.
  explicit GameServerStore(const std::string& path);
  ~GameServerStore();
  GameServerStore(const GameServerStore&) = delete;
  GameServerStore& operator=(const GameServerStore&) = delete;

  bool NameTaken(const std::string& name);
  // A new account with a fresh custom id; returns its id.
  std::int64_t CreateAccount(const std::string& name, const std::string& password, const std::string& contact,
                             bool optIn);
  // The account whose password or live token matches; compared in constant time.
  std::optional<Account> Check(const std::string& name, const std::string& secret, std::int64_t now);
  // A new token for the account (the store keeps only its hash); valid until now + lifetime.
  std::string IssueToken(std::int64_t accountId, std::int64_t now, std::int64_t lifetimeSeconds);
  // Removes every token of the name's account; the number removed.
  int RevokeTokens(const std::string& name);

  // The custom id of a platform player (a Steam or launcher key), made on first use.
  std::int32_t PlatformCustomId(const std::string& playerKey);
  // Ties a Steam id to an account (moving it from any other); Unlink removes the tie.
  void LinkSteam(const std::string& steamId, std::int64_t accountId);
  void UnlinkSteam(const std::string& steamId);
  // The account a Steam id is tied to.
  std::optional<Account> LinkedAccount(const std::string& steamId);

  void StoreFieldRequest(const std::string& text);
  void StoreText(const std::string& playerKey, const std::string& topic, const std::string& text);
  void AddPlayTime(const std::string& playFabId, std::int64_t seconds);
  std::int64_t PlayTime(const std::string& playFabId);
  void StoreSession(const std::string& playerKey, const std::string& playFabId, const std::string& displayName);
  // Keeps the best score per (level, variant, player).
  void SubmitResult(const std::string& level, std::int32_t variant, const std::string& playerKey,
                    const std::string& name, std::int32_t score, std::int32_t extraNumber);
  // Best first; ties by player key.
  std::vector<ResultRow> Results(const std::string& level, std::int32_t variant);
  // One grade per (level, PlayFab id); a new vote replaces the old one.
  void StoreGrade(const std::string& level, const std::string& playFabId, std::int32_t grade);
  // The stored grade; 0 when there is none.
  std::int32_t Grade(const std::string& level, const std::string& playFabId);

  // Shared levels: the layout kept gzip-compressed, its thumbnail as JPEG bytes.
  struct SharedLevel {
    std::vector<unsigned char> gzipLayout;
    std::vector<unsigned char> thumbnail;
  };
  // Adds or replaces the level under its id.
  void StoreSharedLevel(const std::string& levelId, const SharedLevel& level);
  std::optional<SharedLevel> FindSharedLevel(const std::string& levelId);
  // How a shared level is listed in the catalogue: its author's PlayFab id, its source flag
  // (1: listed for everybody) and its badge.
  struct Listing {
    std::string author;
    std::int32_t sourceFlag = 1;
    bool badge = false;
  };
  // Adds or replaces the level's listing; each store gives it the next share order (newer higher).
  void StoreListing(const std::string& levelId, const Listing& listing);
  // The author of a shared level; none for a level nobody shared (or one added by hand).
  std::optional<std::string> SharedLevelAuthor(const std::string& levelId);
  // Adds or replaces the level and its listing (the next share order) in one transaction.
  void StoreShare(const std::string& levelId, const SharedLevel& level, const Listing& listing);

  // A catalogue row: the level with its listing, share order, author's display name (from the
  // session announcement) and the sum and number of its grades.
  struct CatalogueLevel {
    std::string levelId;
    std::vector<unsigned char> gzipLayout;
    Listing listing;
    std::int64_t shareOrder = 0;
    std::string authorName;
    std::int64_t ratingSum = 0;
    std::int64_t ratingCount = 0;
  };
  // Every shared level, by level id; a level without a listing is listed for everybody with no
  // author and share order 0.
  std::vector<CatalogueLevel> CatalogueLevels();

 private:
  void Exec(const char* sql);
  std::int32_t FreshCustomId();

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace tools
