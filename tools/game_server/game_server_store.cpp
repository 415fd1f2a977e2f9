// The game server's database.
#include "tools/game_server/game_server_store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <stdexcept>

namespace tools {

namespace {

// These cost parameters and the hash length are not stored with an account. Changing any of them
// makes the existing password hashes stop matching.
constexpr std::uint64_t kScryptN = 16384;
constexpr std::uint64_t kScryptR = 8;
constexpr std::uint64_t kScryptP = 1;
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kSaltBytes = 16;

std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
  return bytes;
}

// The result depends on the password, the salt and the constants above, so Check can repeat the
// computation with the stored salt. With N 16384 and r 8 scrypt needs about 128 * 16384 * 8 bytes,
// 16 MiB, which fits under the 64 MiB limit passed here; a larger N or r may need a higher limit.
std::vector<unsigned char> Scrypt(const std::string& password, const std::vector<unsigned char>& salt) {
  std::vector<unsigned char> out(kHashBytes);
  if (EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), kScryptN, kScryptR, kScryptP,
                     64ull * 1024 * 1024, out.data(), out.size()) != 1) {
    throw std::runtime_error("scrypt failed");
  }
  return out;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // The high half comes first, so byte 0xA7 becomes "a7".
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// Tokens are looked up by this digest, which has to come out the same each time. That is why it
// takes no salt, unlike the password hash.
std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Hex(digest, sizeof digest);
}

// One prepared statement, finalised with the scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Bind(int i, const std::string& v) {
    // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so a temporary such as a fresh digest may be gone before Step runs.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& BindBlob(int i, const std::vector<unsigned char>& v) {
    // An empty vector may have a null data pointer, which SQLite stores as NULL. The thumbnail
    // column allows that, but the layout, salt and hash columns do not.
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A broken constraint also ends up here, so a duplicate account name is an exception and not a
    // false result.
    throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  }
  std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The length is asked for after the text, so it is the size of the UTF-8 form just fetched.
    // Using it keeps embedded zero bytes, and NULL reads as an empty string.
    return p == nullptr ? std::string() : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
  }
  std::vector<unsigned char> Blob(int col) {
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    // NULL and empty blobs give a null pointer with length 0, hence an empty vector.
    return std::vector<unsigned char>(p, p + sqlite3_column_bytes(stmt_, col));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

GameServerStore::GameServerStore(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database: " + message);
  }
  Exec("PRAGMA journal_mode=WAL");
  // IF NOT EXISTS leaves an existing table as it is, so a column added to one of these texts does
  // not reach databases that already have the table.
  Exec("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, contact TEXT,"
       " opt_in INTEGER, salt BLOB NOT NULL, hash BLOB NOT NULL, custom_id INTEGER UNIQUE NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL, expires INTEGER)");
  // UNIQUE covers this table alone. FreshCustomId is what keeps these ids apart from those in
  // accounts.
  Exec("CREATE TABLE IF NOT EXISTS platform_players (player TEXT PRIMARY KEY, custom_id INTEGER UNIQUE NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS steam_links (steam_id TEXT PRIMARY KEY, account_id INTEGER NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS field_requests (id INTEGER PRIMARY KEY, text TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS texts (id INTEGER PRIMARY KEY, player TEXT, topic TEXT, text TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS play_time (playfab TEXT PRIMARY KEY, seconds INTEGER)");
  Exec("CREATE TABLE IF NOT EXISTS shared_levels (level TEXT PRIMARY KEY, layout BLOB NOT NULL, thumbnail BLOB)");
  Exec("CREATE TABLE IF NOT EXISTS shared_level_listing (level TEXT PRIMARY KEY, author TEXT NOT NULL,"
       " source INTEGER NOT NULL, badge INTEGER NOT NULL, shared INTEGER NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS sessions (player TEXT PRIMARY KEY, playfab TEXT, display_name TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS results (level TEXT, variant INTEGER, player TEXT, name TEXT, score INTEGER,"
       " extra INTEGER, PRIMARY KEY (level, variant, player))");
  // The two-part key holds one grade per player and level, which StoreGrade relies on to replace
  // instead of adding.
  Exec("CREATE TABLE IF NOT EXISTS grades (level TEXT, playfab TEXT, grade INTEGER, PRIMARY KEY (level, playfab))");
}

GameServerStore::~GameServerStore() { sqlite3_close(db_); }

// Takes no lock itself: StoreShare calls it while holding mutex_, and the constructor runs before
// the store is shared.
void GameServerStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown";
    // The message is allocated by SQLite and must be freed, so it is copied first.
    sqlite3_free(error);
    throw std::runtime_error("sql: " + message);
  }
}

// The answer can be out of date once the lock is released. The UNIQUE constraint on the name has
// the final word, and CreateAccount throws if another account took the name in between.
bool GameServerStore::NameTaken(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT 1 FROM accounts WHERE name = ?1");
  return s.Bind(1, name).Step();
}

// Draws random ids until one is used neither by an account nor by a platform player. The caller
// must hold mutex_ until its insert is done, or two callers could pick the same id. Locking here
// instead would block, because both callers already hold the mutex.
std::int32_t GameServerStore::FreshCustomId() {
  for (;;) {
    const auto bytes = RandomBytes(4);
    // Masking the top bit leaves 31 bits, so the id cannot be negative; zero is drawn again below.
    const std::int32_t id = static_cast<std::int32_t>(((bytes[0] & 0x7F) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]);
    if (id <= 0) continue;
    Statement s(db_, "SELECT 1 FROM accounts WHERE custom_id = ?1 UNION SELECT 1 FROM platform_players"
                     " WHERE custom_id = ?1");
    if (!s.Bind(1, std::int64_t{id}).Step()) return id;
  }
}

std::int64_t GameServerStore::CreateAccount(const std::string& name, const std::string& password,
                                            const std::string& contact, bool optIn) {
  // The slow hashing runs before the lock is taken, so other requests can use the database
  // meanwhile.
  const auto salt = RandomBytes(kSaltBytes);
  const auto hash = Scrypt(password, salt);
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO accounts (name, contact, opt_in, salt, hash, custom_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  s.Bind(1, name).Bind(2, contact).Bind(3, std::int64_t{optIn ? 1 : 0}).BindBlob(4, salt).BindBlob(5, hash);
  s.Bind(6, std::int64_t{FreshCustomId()});
  s.Step();
  // The last row id belongs to the connection, which all callers share, so it must be read before
  // the lock is released.
  return sqlite3_last_insert_rowid(db_);
}

// The secret may be a token or the password. The token is tried first because its lookup is cheap;
// the costly password hash runs only when no valid token matches. The caller cannot tell an
// unknown name from a wrong secret.
std::optional<GameServerStore::Account> GameServerStore::Check(const std::string& name, const std::string& secret,
                                                               std::int64_t now) {
  Account account;
  std::vector<unsigned char> salt, hash;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_, "SELECT id, name, custom_id, salt, hash FROM accounts WHERE name = ?1");
    if (!s.Bind(1, name).Step()) {
      // Spend the same work on an unknown name, so timing does not tell names apart.
      Scrypt(secret, std::vector<unsigned char>(kSaltBytes));
      return std::nullopt;
    }
    account.id = s.Int(0);
    account.name = s.Text(1);
    account.customId = static_cast<std::int32_t>(s.Int(2));
    salt = s.Blob(3);
    hash = s.Blob(4);
    // The token must belong to the named account and expire later than now. One issued at 1000 for
    // 60 seconds works at 1059 and is refused at 1060.
    Statement t(db_, "SELECT 1 FROM tokens WHERE hash = ?1 AND account_id = ?2 AND expires > ?3");
    if (t.Bind(1, Sha256Hex(secret)).Bind(2, account.id).Bind(3, now).Step()) return account;
  }
  // Salt and hash were copied out above, so this slow step runs without holding the lock.
  const auto computed = Scrypt(secret, salt);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, but reads the given length from
  // both sides, so the sizes are compared first.
  if (computed.size() == hash.size() && CRYPTO_memcmp(computed.data(), hash.data(), hash.size()) == 0) return account;
  return std::nullopt;
}

// The token is 32 random bytes as 64 hex characters. The database keeps just its digest, so the
// returned text is the one chance to pass it on.
std::string GameServerStore::IssueToken(std::int64_t accountId, std::int64_t now, std::int64_t lifetimeSeconds) {
  const auto bytes = RandomBytes(32);
  const std::string token = Hex(bytes.data(), bytes.size());
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO tokens (hash, account_id, expires) VALUES (?1, ?2, ?3)");
  s.Bind(1, Sha256Hex(token)).Bind(2, accountId).Bind(3, now + lifetimeSeconds).Step();
  return token;
}

// Removes expired tokens as well and counts them. An unknown name gives 0, and the password goes
// on working.
int GameServerStore::RevokeTokens(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "DELETE FROM tokens WHERE account_id IN (SELECT id FROM accounts WHERE name = ?1)");
  s.Bind(1, name).Step();
  // The count belongs to the connection and would be overwritten by another caller's change, so it
  // is read under the lock.
  return sqlite3_changes(db_);
}

// Finds the player's id or creates it on first use. Lookup and insert share one lock, so two first
// calls for the same player get the same id.
std::int32_t GameServerStore::PlatformCustomId(const std::string& playerKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  {
    Statement s(db_, "SELECT custom_id FROM platform_players WHERE player = ?1");
    if (s.Bind(1, playerKey).Step()) return static_cast<std::int32_t>(s.Int(0));
  }
  const std::int32_t id = FreshCustomId();
  Statement s(db_, "INSERT INTO platform_players (player, custom_id) VALUES (?1, ?2)");
  s.Bind(1, playerKey).Bind(2, std::int64_t{id}).Step();
  return id;
}

void GameServerStore::LinkSteam(const std::string& steamId, std::int64_t accountId) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A Steam id has one row, so linking it again moves it to the new account, while one account may
  // have several Steam ids.
  Statement s(db_, "INSERT INTO steam_links (steam_id, account_id) VALUES (?1, ?2)"
                   " ON CONFLICT(steam_id) DO UPDATE SET account_id = excluded.account_id");
  s.Bind(1, steamId).Bind(2, accountId).Step();
}

void GameServerStore::UnlinkSteam(const std::string& steamId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "DELETE FROM steam_links WHERE steam_id = ?1");
  s.Bind(1, steamId).Step();
}

std::optional<GameServerStore::Account> GameServerStore::LinkedAccount(const std::string& steamId) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The join drops a link whose account row does not exist, so that case reads as not linked.
  Statement s(db_, "SELECT a.id, a.name, a.custom_id FROM steam_links l JOIN accounts a ON a.id = l.account_id"
                   " WHERE l.steam_id = ?1");
  if (!s.Bind(1, steamId).Step()) return std::nullopt;
  return Account{s.Int(0), s.Text(1), static_cast<std::int32_t>(s.Int(2))};
}

void GameServerStore::StoreFieldRequest(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO field_requests (text) VALUES (?1)");
  s.Bind(1, text).Step();
}

void GameServerStore::StoreText(const std::string& playerKey, const std::string& topic, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO texts (player, topic, text) VALUES (?1, ?2, ?3)");
  s.Bind(1, playerKey).Bind(2, topic).Bind(3, text).Step();
}

// Writes the layout and thumbnail without touching the listing; a level stored this way alone
// appears in the catalogue with the default listing values.
void GameServerStore::StoreSharedLevel(const std::string& levelId, const SharedLevel& level) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO shared_levels (level, layout, thumbnail) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT(level) DO UPDATE SET layout = excluded.layout, thumbnail = excluded.thumbnail");
  s.Bind(1, levelId).BindBlob(2, level.gzipLayout).BindBlob(3, level.thumbnail).Step();
}

std::optional<GameServerStore::SharedLevel> GameServerStore::FindSharedLevel(const std::string& levelId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT layout, thumbnail FROM shared_levels WHERE level = ?1");
  s.Bind(1, levelId);
  if (!s.Step()) return std::nullopt;
  return SharedLevel{s.Blob(0), s.Blob(1)};
}

std::optional<std::string> GameServerStore::SharedLevelAuthor(const std::string& levelId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT author FROM shared_level_listing WHERE level = ?1");
  s.Bind(1, levelId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

namespace {

// Each write takes the highest share number plus one, starting from 1 in an empty table. With
// levels at 1, 2 and 3, sharing the first again moves it to 4, so the order follows the latest
// share.
constexpr const char* kUpsertListing =
    "INSERT INTO shared_level_listing (level, author, source, badge, shared) VALUES (?1, ?2, ?3, ?4,"
    " (SELECT COALESCE(MAX(shared), 0) + 1 FROM shared_level_listing))"
    " ON CONFLICT(level) DO UPDATE SET author = excluded.author, source = excluded.source,"
    " badge = excluded.badge, shared = excluded.shared";

}  // namespace

// Stores level and listing in one transaction, so neither appears without the other. It repeats
// the statements instead of calling StoreSharedLevel and StoreListing, since those lock mutex_
// again and that would block.
void GameServerStore::StoreShare(const std::string& levelId, const SharedLevel& level, const Listing& listing) {
  std::lock_guard<std::mutex> lock(mutex_);
  // IMMEDIATE claims the write lock at the start, so a competing writer from another process is
  // met here, before anything has been changed.
  Exec("BEGIN IMMEDIATE");
  try {
    Statement layout(db_, "INSERT INTO shared_levels (level, layout, thumbnail) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT(level) DO UPDATE SET layout = excluded.layout, thumbnail = excluded.thumbnail");
    layout.Bind(1, levelId).BindBlob(2, level.gzipLayout).BindBlob(3, level.thumbnail).Step();
    Statement row(db_, kUpsertListing);
    row.Bind(1, levelId).Bind(2, listing.author).Bind(3, std::int64_t{listing.sourceFlag})
        .Bind(4, std::int64_t{listing.badge ? 1 : 0}).Step();
  } catch (...) {
    // Both statements have already been finalised on leaving the try block, so none is still open
    // when the transaction is undone.
    Exec("ROLLBACK");
    throw;
  }
  Exec("COMMIT");
}

void GameServerStore::StoreListing(const std::string& levelId, const Listing& listing) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, kUpsertListing);
  s.Bind(1, levelId).Bind(2, listing.author).Bind(3, std::int64_t{listing.sourceFlag})
      .Bind(4, std::int64_t{listing.badge ? 1 : 0}).Step();
}

std::vector<GameServerStore::CatalogueLevel> GameServerStore::CatalogueLevels() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The left join keeps levels that have no listing, with source 1, no badge and share number 0.
  // The author's name comes from a session with the same PlayFab id and a non-empty name; an empty
  // or missing author matches none. Grades 4 and 5 give sum 9 and count 2, and an ungraded level
  // gives 0 and 0.
  Statement s(db_,
              "SELECT s.level, s.layout, COALESCE(l.author, ''), COALESCE(l.source, 1), COALESCE(l.badge, 0),"
              " COALESCE(l.shared, 0),"
              " COALESCE((SELECT display_name FROM sessions WHERE l.author <> '' AND playfab = l.author"
              "   AND display_name <> '' LIMIT 1), ''),"
              " (SELECT COALESCE(SUM(grade), 0) FROM grades g WHERE g.level = s.level),"
              " (SELECT COUNT(*) FROM grades g WHERE g.level = s.level)"
              " FROM shared_levels s LEFT JOIN shared_level_listing l ON l.level = s.level ORDER BY s.level");
  std::vector<CatalogueLevel> levels;
  while (s.Step()) {
    CatalogueLevel level;
    level.levelId = s.Text(0);
    level.gzipLayout = s.Blob(1);
    level.listing.author = s.Text(2);
    level.listing.sourceFlag = static_cast<std::int32_t>(s.Int(3));
    level.listing.badge = s.Int(4) != 0;
    level.shareOrder = s.Int(5);
    level.authorName = s.Text(6);
    level.ratingSum = s.Int(7);
    level.ratingCount = s.Int(8);
    levels.push_back(std::move(level));
  }
  return levels;
}

void GameServerStore::AddPlayTime(const std::string& playFabId, std::int64_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // In the update, plain seconds is the stored value: 100 stored and 50 added gives 150. The first
  // call for a player inserts the row.
  Statement s(db_, "INSERT INTO play_time (playfab, seconds) VALUES (?1, ?2)"
                   " ON CONFLICT(playfab) DO UPDATE SET seconds = seconds + excluded.seconds");
  s.Bind(1, playFabId).Bind(2, seconds).Step();
}

std::int64_t GameServerStore::PlayTime(const std::string& playFabId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT seconds FROM play_time WHERE playfab = ?1");
  return s.Bind(1, playFabId).Step() ? s.Int(0) : 0;
}

void GameServerStore::StoreSession(const std::string& playerKey, const std::string& playFabId,
                                   const std::string& displayName) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty display name keeps the stored one, so a session that brings no name does not erase
  // the name shown in the catalogue. The PlayFab id is replaced each time.
  Statement s(db_, "INSERT INTO sessions (player, playfab, display_name) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT(player) DO UPDATE SET playfab = excluded.playfab,"
                   " display_name = CASE WHEN excluded.display_name = '' THEN display_name"
                   " ELSE excluded.display_name END");
  s.Bind(1, playerKey).Bind(2, playFabId).Bind(3, displayName).Step();
}

void GameServerStore::SubmitResult(const std::string& level, std::int32_t variant, const std::string& playerKey,
                                   const std::string& name, std::int32_t score, std::int32_t extraNumber) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Keeps the best score and the extra number that came with it. SQLite evaluates the right-hand
  // sides against the old row, so the CASE still sees the previous score. With 100 and extra 7
  // stored, a new 80 with extra 9 changes only the name, while 120 with 9 replaces both. An equal
  // score keeps the old extra.
  Statement s(db_, "INSERT INTO results (level, variant, player, name, score, extra) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                   " ON CONFLICT(level, variant, player) DO UPDATE SET name = excluded.name,"
                   " score = MAX(score, excluded.score),"
                   " extra = CASE WHEN excluded.score > score THEN excluded.extra ELSE extra END");
  s.Bind(1, level).Bind(2, std::int64_t{variant}).Bind(3, playerKey).Bind(4, name);
  s.Bind(5, std::int64_t{score}).Bind(6, std::int64_t{extraNumber}).Step();
}

void GameServerStore::StoreGrade(const std::string& level, const std::string& playFabId, std::int32_t grade) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT INTO grades (level, playfab, grade) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT(level, playfab) DO UPDATE SET grade = excluded.grade");
  s.Bind(1, level).Bind(2, playFabId).Bind(3, std::int64_t{grade}).Step();
}

// Answers 0 when the player has not graded the level, which cannot be told apart from a stored
// grade of 0.
std::int32_t GameServerStore::Grade(const std::string& level, const std::string& playFabId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT grade FROM grades WHERE level = ?1 AND playfab = ?2");
  return s.Bind(1, level).Bind(2, playFabId).Step() ? static_cast<std::int32_t>(s.Int(0)) : 0;
}

std::vector<GameServerStore::ResultRow> GameServerStore::Results(const std::string& level, std::int32_t variant) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Equal scores are ordered by player key, so the list comes out in the same order on each call.
  Statement s(db_, "SELECT player, name, score, extra FROM results WHERE level = ?1 AND variant = ?2"
                   " ORDER BY score DESC, player ASC");
  s.Bind(1, level).Bind(2, std::int64_t{variant});
  std::vector<ResultRow> rows;
  while (s.Step()) rows.push_back({s.Text(0), s.Text(1), static_cast<std::int32_t>(s.Int(2)), static_cast<std::int32_t>(s.Int(3))});
  return rows;
}

}  // namespace tools
