// The game server's requests and rules.
#include "tools/game_server/game_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <zlib.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "sdk/steam/auth_ticket.h"
#include "tools/game_server/game_server_share.h"
#include "tools/game_server/game_server_catalogue.h"
#include "tools/game_server/game_server_store.h"

namespace tools {

namespace {

using Json = nlohmann::json;

// A malformed body: answered 400, nothing stored.
struct BadRequest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// JSON kinds that Expect can ask of a member. Int means a JSON integer, so 5 passes and 5.0 does
// not.
enum class Type { Text, Int, Bool, Object };

// Checks that the object has exactly these members with these types.
void Expect(const Json& object, const std::vector<std::pair<const char*, Type>>& members) {
  // Equal counts here, together with every listed name being found below, leave no room for an
  // unlisted member. An extra member is therefore refused just like a missing one, and the
  // caller's list must not repeat a name.
  if (!object.is_object() || object.size() != members.size()) throw BadRequest("members");
  for (const auto& [name, type] : members) {
    const auto it = object.find(name);
    if (it == object.end()) throw BadRequest("missing member");
    switch (type) {
      case Type::Text:
        // The type test must come first, because get_ref throws a JSON type error on a non-string
        // and Handle would answer that with 502 instead of 400. The reference avoids copying the
        // text just to measure it in bytes.
        if (!it->is_string() || it->get_ref<const std::string&>().size() > GameServer::kTextCap) throw BadRequest("text");
        break;
      case Type::Int:
        // Only the kind is checked here, not the range; callers that need 32 bits go through
        // Int32.
        if (!it->is_number_integer()) throw BadRequest("int");
        break;
      case Type::Bool:
        if (!it->is_boolean()) throw BadRequest("bool");
        break;
      case Type::Object:
        if (!it->is_object()) throw BadRequest("object");
        break;
    }
  }
}

// Used to choose between body shapes before Expect checks the chosen one in full.
bool Has(const Json& object, const char* name) { return object.is_object() && object.contains(name); }

// Call it after Expect: a missing or non-text member throws a JSON exception here, not BadRequest,
// so the reply would be 502 instead of 400.
std::string Str(const Json& object, const char* name) { return object.at(name).get<std::string>(); }

// Reads 64 bits first so that an oversized value is seen and refused instead of being cut down.
// For example, 2147483648 is one above INT32_MAX and throws BadRequest.
std::int32_t Int32(const Json& object, const char* name) {
  const auto v = object.at(name).get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) throw BadRequest("range");
  return static_cast<std::int32_t>(v);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not scanned again. In "a'b"
  // the quote at 1 becomes the six characters of "&apos;" and the search goes on at 7. The
  // searched text must not be empty, or the loop would not end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// The online text rule the game unescapes with.
std::string Escape(const std::string& text) { return ReplaceAll(ReplaceAll(text, "'", "&apos;"), "\"", "&quot;"); }

// Who a request's identity names.
struct Identity {
  // Starts as SignedOut with an empty key and name; CheckIdentity switches it to Player only in
  // the branches whose check passed.
  enum class Kind { SignedOut, Player } kind = Kind::SignedOut;
  // The identity under which scores, sessions and texts are stored. Its prefix ("account-",
  // "steam-" or "launcher-") keeps equal numbers from different sources apart.
  std::string playerKey;
  std::string name;
  std::int32_t customId = 0;  // 0 for platform identities
};

// Packs each three bytes into 24 bits and writes them as four 6-bit table characters, padding a
// short last group with '='. The single byte 'M' (0x4D) splits into 19 and 16 and gives "TQ==".
std::string Base64(const std::vector<unsigned char>& bytes) {
  static constexpr char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because the size is unsigned: size - 2 would wrap to a huge number for
  // an empty or one-byte input.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], kTable[n & 63]};
  }
  // After the loop i stands at the first byte not yet encoded, with zero, one or two bytes left.
  // Zero matches neither branch, so no padding is added.
  if (i + 1 == bytes.size()) {
    const unsigned n = bytes[i] << 16;
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], '='};
  }
  return out;
}

// Compresses the whole text in one deflate call and throws on failure; AddLevel catches that and
// reports it as its error.
std::vector<unsigned char> Gzip(const std::string& text) {
  z_stream stream{};
  // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
  // instead of its own.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip");
  }
  // deflateBound gives the worst-case output size, which lets the single Z_FINISH call below run
  // to the end without a loop that grows the buffer.
  std::vector<unsigned char> out(deflateBound(&stream, text.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&stream, Z_FINISH);
  // Frees zlib's state before the result is checked, so the throw on the next line does not leak
  // it. total_out stays readable because it lives in the stream struct itself.
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip");
  out.resize(stream.total_out);
  return out;
}

// Returns none when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as they are, which the image needs.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The request handlers, built afresh by Handle for each call and holding only a reference to the
// server. They throw BadRequest for a malformed body and return 404 when an identity or ticket is
// refused. They work on store_, so Start must have opened it.
struct GameServerHandlers {
  // A level request: exactly one member, the level id, which must make a file name.
  std::optional<GameServerStore::SharedLevel> Level(const Json& body) {
    Expect(body, {{"levelId", Type::Text}});
    const std::string levelId = Str(body, "levelId");
    // An id that cannot name a file is a malformed request (400), while a well-formed id that the
    // store does not know makes the callers answer 404.
    if (!GameServer::IsValidLevelId(levelId)) throw BadRequest("level id");
    return s.store_->FindSharedLevel(levelId);
  }
  GameServer::Reply LevelLayout(const Json& body) {
    const auto level = Level(body);
    if (!level) return {404, ""};
    // The stored layout is already gzip data, so it is only turned into Base64 here, since JSON
    // text cannot carry raw bytes.
    return {200, Json{{"compressed", 1}, {"data", Base64(level->gzipLayout)}}.dump()};
  }
  GameServer::Reply LevelThumbnail(const Json& body) {
    const auto level = Level(body);
    // A level stored without a thumbnail gets the same answer as an unknown level.
    if (!level || level->thumbnail.empty()) return {404, ""};
    return {200, Json{{"image", Base64(level->thumbnail)}}.dump()};
  }

  // The catalogue: exactly the asking player's PlayFab id and the listing constant.
  GameServer::Reply Catalogue(const Json& body) {
    Expect(body, {{"playFabId", Type::Text}, {"listing", Type::Int}});
    // Called only for its range check; the value does not affect the answer.
    Int32(body, "listing");
    return {200, GameServerCatalogue::AnswerText(*s.store_)};
  }

  GameServer& s;

  // Seconds since the epoch. A clock given in the options replaces the system clock for sign-in
  // limits, password checks and token expiry alike.
  std::int64_t Now() const {
    if (s.options_.now) return s.options_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  // Without a configured checker every Steam identity is refused. The checked number must also
  // print back as the same text: "007" parses as 7, prints as "7" and fails. That matters because
  // the text itself becomes part of the player key, so one id cannot have two keys.
  bool SteamAccepts(const std::string& steamId, const std::string& ticket) const {
    if (!s.options_.checkSteamTicket) return false;
    const auto id = s.options_.checkSteamTicket(steamId, ticket);
    return id && std::to_string(*id) == steamId;
  }

  // Parses an identity; none when it fails its check.
  std::optional<Identity> CheckIdentity(const Json& identity) {
    Identity who;
    // The first marker member found (name, then steamId, then userId) picks the shape, and Expect
    // then holds the object to it. An identity carrying both name and steamId is thus a
    // BadRequest, whereas a failed check returns none.
    if (Has(identity, "name")) {
      Expect(identity, {{"name", Type::Text}, {"password", Type::Text}, {"client", Type::Int}, {"version", Type::Int}});
      const auto account = s.store_->Check(Str(identity, "name"), Str(identity, "password"), Now());
      if (!account) return std::nullopt;
      who.kind = Identity::Kind::Player;
      who.playerKey = "account-" + std::to_string(account->id);
      who.name = account->name;
      who.customId = account->customId;
      return who;
    }
    if (Has(identity, "steamId")) {
      Expect(identity, {{"steamId", Type::Text}, {"ticket", Type::Text}, {"client", Type::Int}, {"version", Type::Int}});
      const std::string steamId = Str(identity, "steamId");
      if (!SteamAccepts(steamId, Str(identity, "ticket"))) return std::nullopt;
      who.kind = Identity::Kind::Player;
      if (const auto linked = s.store_->LinkedAccount(steamId)) {
        // A Steam id tied to an account plays as that account.
        who.playerKey = "account-" + std::to_string(linked->id);
        who.name = linked->name;
        who.customId = linked->customId;
        return who;
      }
      who.playerKey = "steam-" + steamId;
      // The game resolves a Steam row's name from the id.
      who.name = steamId;
      // Replaces the default 0 with the store's number for this key. CustomId answers 404 if it is
      // still 0.
      who.customId = s.store_->PlatformCustomId(who.playerKey);
      return who;
    }
    if (Has(identity, "userId")) {
      Expect(identity, {{"userId", Type::Int}, {"userName", Type::Text}, {"client", Type::Int}, {"version", Type::Int}});
      // Checked after the shape, so a malformed launcher identity gets 400 even where launcher
      // players are not allowed.
      if (!s.options_.allowLauncher) return std::nullopt;
      who.kind = Identity::Kind::Player;
      // Read as 64 bits, so user ids beyond the 32-bit range keep their full value in the key.
      who.playerKey = "launcher-" + std::to_string(identity.at("userId").get<std::int64_t>());
      who.name = Str(identity, "userName");
      who.customId = s.store_->PlatformCustomId(who.playerKey);
      return who;
    }
    // With no marker member the identity must be just client and version, and the default
    // SignedOut identity is returned. Fetch and Text accept it; Session, Submit and Share answer
    // 404.
    Expect(identity, {{"client", Type::Int}, {"version", Type::Int}});
    return who;
  }

  // Counts a failed sign-in; true when the name or the address is over its limit.
  bool Throttled(const std::string& name, const std::string& address, bool record) {
    // The failure lists are shared by all requests, and the HTTP library runs handlers on several
    // threads, so the lock covers the whole prune, count and record sequence.
    std::lock_guard<std::mutex> lock(s.failuresMutex_);
    const std::int64_t now = Now();
    bool over = false;
    // The prefixes keep a name that looks like an address from sharing a counter with that
    // address.
    for (const std::string& key : {"name:" + name, "address:" + address}) {
      auto& times = s.failures_[key];
      // Keeps a sliding window of 60 seconds: at time 100 a failure from 40 is dropped and one
      // from 41 still counts.
      std::erase_if(times, [now](std::int64_t t) { return now - t >= 60; });
      // Counted before the new failure is added, so a call with record set reports the state
      // before its own attempt.
      if (static_cast<int>(times.size()) >= GameServer::kFailuresPerMinute) over = true;
      if (record) times.push_back(now);
    }
    return over;
  }

  // Shared by SignIn and Account, so a new account is signed in at once. The expires member is an
  // absolute time in seconds, not a duration.
  GameServer::Reply TokenAnswer(std::int64_t accountId) {
    const std::string token = s.store_->IssueToken(accountId, Now(), GameServer::kTokenLifetimeSeconds);
    return {200, Json{{"token", token}, {"expires", Now() + GameServer::kTokenLifetimeSeconds}}.dump()};
  }

  GameServer::Reply SignIn(const Json& body, const std::string& address) {
    if (Has(body, "name")) {
      Expect(body, {{"name", Type::Text}, {"password", Type::Text}, {"steam", Type::Text}});
      const std::string name = Str(body, "name");
      // Asked without recording first, so an attempt over the limit is turned away before its
      // password reaches the store. It is then recorded as well, which means a client that keeps
      // trying keeps its own window full.
      if (Throttled(name, address, false)) {
        Throttled(name, address, true);
        return {508, ""};
      }
      const auto account = s.store_->Check(name, Str(body, "password"), Now());
      if (!account) {
        // Only failures are recorded. A successful sign-in adds nothing and does not clear earlier
        // failures, which simply age out.
        Throttled(name, address, true);
        return {404, ""};
      }
      return TokenAnswer(account->id);
    }
    if (Has(body, "steamId")) {
      Expect(body, {{"client", Type::Int}, {"steamId", Type::Text}, {"ticket", Type::Text}});
      // Steam and launcher sign-ins get only a status; a token is issued for named accounts alone.
      return {SteamAccepts(Str(body, "steamId"), Str(body, "ticket")) ? 200 : 404, ""};
    }
    Expect(body, {{"client", Type::Int}, {"userId", Type::Int}, {"userName", Type::Text}});
    return {s.options_.allowLauncher ? 200 : 404, ""};
  }

  GameServer::Reply Account(const Json& body) {
    // Two shapes share this path: a lone request text is just stored, and anything else must be a
    // full account creation.
    if (Has(body, "request")) {
      Expect(body, {{"request", Type::Text}});
      s.store_->StoreFieldRequest(Str(body, "request"));
      return {200, ""};
    }
    Expect(body, {{"name", Type::Text}, {"password", Type::Text}, {"contact", Type::Text}, {"optIn", Type::Text}});
    const std::string name = Str(body, "name");
    const std::string password = Str(body, "password");
    // The order of these checks decides which status the client sees: an empty name with a bad
    // contact gets 507, not 501. A name over the cap is treated as malformed and gets 400.
    if (name.empty() || password.empty()) return {507, ""};
    if (name.size() > GameServer::kNameCap) throw BadRequest("name");
    if (Str(body, "contact").find('@') == std::string::npos) return {501, ""};
    if (s.store_->NameTaken(name)) return {506, ""};
    // optIn arrives as text, and any non-empty text counts as yes.
    const auto id = s.store_->CreateAccount(name, password, Str(body, "contact"), !Str(body, "optIn").empty());
    return TokenAnswer(id);
  }

  GameServer::Reply Link(const Json& body) {
    Expect(body, {{"name", Type::Text}, {"password", Type::Text}, {"client", Type::Int}, {"steamId", Type::Text},
                  {"ticket", Type::Text}});
    // Linking needs both a valid ticket and the account's password. Both failures give the same
    // 404, so the reply does not say which one was wrong. Afterwards CheckIdentity resolves this
    // Steam id to the account's key.
    if (!SteamAccepts(Str(body, "steamId"), Str(body, "ticket"))) return {404, ""};
    const auto account = s.store_->Check(Str(body, "name"), Str(body, "password"), Now());
    if (!account) return {404, ""};
    s.store_->LinkSteam(Str(body, "steamId"), account->id);
    return {200, ""};
  }

  GameServer::Reply Unlink(const Json& body) {
    Expect(body, {{"client", Type::Int}, {"steamId", Type::Text}, {"ticket", Type::Text}});
    if (!SteamAccepts(Str(body, "steamId"), Str(body, "ticket"))) return {404, ""};
    // Once no link is found for the id, CheckIdentity goes back to its own "steam-" key, so new
    // scores no longer go under the account.
    s.store_->UnlinkSteam(Str(body, "steamId"));
    return {200, ""};
  }

  GameServer::Reply CustomId(const Json& body) {
    // Here the whole body is the identity; the other handlers that check one take it from an
    // identity member.
    const auto who = CheckIdentity(body);
    if (!who || who->customId == 0) return {404, ""};
    return {200, Json{{"customId", who->customId}}.dump()};
  }

  GameServer::Reply Session(const Json& body, bool first) {
    // Both session paths end in the same store call. The first shape has no displayName, so an
    // empty one is stored for it.
    if (first) {
      Expect(body, {{"identity", Type::Object}, {"step", Type::Int}, {"playFabId", Type::Text}});
    } else {
      Expect(body, {{"identity", Type::Object}, {"playFabId", Type::Text}, {"version", Type::Int},
                    {"displayName", Type::Text}, {"steam", Type::Text}});
    }
    const auto who = CheckIdentity(body.at("identity"));
    if (!who || who->kind != Identity::Kind::Player) return {404, ""};
    s.store_->StoreSession(who->playerKey, Str(body, "playFabId"), first ? std::string() : Str(body, "displayName"));
    return {200, ""};
  }

  GameServer::Reply Submit(const Json& body) {
    Expect(body, {{"identity", Type::Object}, {"levelId", Type::Text}, {"variant", Type::Int}, {"score", Type::Int},
                  {"playFabId", Type::Text}, {"extraNumber", Type::Int}, {"extraText", Type::Text}});
    // The numbers are narrowed before the identity is checked, so an out-of-range value answers
    // 400 whoever sends it.
    const std::int32_t variant = Int32(body, "variant");
    const std::int32_t score = Int32(body, "score");
    const std::int32_t extra = Int32(body, "extraNumber");
    const auto who = CheckIdentity(body.at("identity"));
    if (!who || who->kind != Identity::Kind::Player) return {404, ""};
    // The row goes under the key from the checked identity, so the body cannot choose another
    // player's key. playFabId and extraText must be present but are not passed on.
    s.store_->SubmitResult(Str(body, "levelId"), variant, who->playerKey, who->name, score, extra);
    return {200, ""};
  }

  GameServer::Reply Fetch(const Json& body) {
    Expect(body, {{"identity", Type::Object}, {"levelId", Type::Text}, {"variant", Type::Int}, {"kind", Type::Int},
                  {"page", Type::Int}, {"playFabId", Type::Text}, {"extra", Type::Text}});
    const std::int32_t variant = Int32(body, "variant");
    const std::int32_t kind = Int32(body, "kind");
    Int32(body, "page");
    const auto who = CheckIdentity(body.at("identity"));
    if (!who) return {404, ""};
    const auto results = s.store_->Results(Str(body, "levelId"), variant);
    Json rows = Json::array();
    std::int32_t rank = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
      // Equal scores share a rank and the next lower score takes its position: 90, 80, 80, 70 rank
      // 1, 2, 2, 4. This relies on the store returning the highest score first, and it must run
      // before the filter so that skipped rows still count.
      if (i == 0 || results[i].score < results[i - 1].score) rank = static_cast<std::int32_t>(i) + 1;
      const bool own = who->kind == Identity::Kind::Player && results[i].playerKey == who->playerKey;
      // A negative kind wants every row, 0 only the player's own, and a positive kind that many
      // rows from the top. The limit goes by position, not rank: with 90, 80, 80 a kind of 2
      // leaves out the third row although it shares rank 2. A signed-out player asking for 0 gets
      // an empty list.
      const bool wanted = kind < 0 || (kind == 0 && own) || (kind > 0 && static_cast<std::int64_t>(i) < kind);
      if (!wanted) continue;
      rows.push_back(Json{{"rank", rank},          {"userId", Escape(results[i].name)},
                          {"score", results[i].score}, {"own", own},
                          {"platform", 1},         {"m5", 0},
                          {"m6", 0},               {"extraA", results[i].extraNumber},
                          {"secondUserId", ""},    {"m9", 0},
                          {"m10", 0},              {"extraB", 0},
                          {"userKey", results[i].playerKey}, {"secondKey", ""}});
    }
    return {200, Json{{"rows", rows}}.dump()};
  }

  GameServer::Reply Report(const Json& body) {
    Expect(body, {{"seconds", Type::Int}, {"playFabId", Type::Text}});
    const auto seconds = body.at("seconds").get<std::int64_t>();
    // Accepts 0 up to and including 366 days, which is 31622400 seconds; anything else is
    // malformed.
    if (seconds < 0 || seconds > 366LL * 24 * 3600) throw BadRequest("seconds");
    s.store_->AddPlayTime(Str(body, "playFabId"), seconds);
    return {200, ""};
  }

  // The player's grade of a level (0: none); an empty PlayFab id is a player without a log-in.
  GameServer::Reply RatingFetch(const Json& body) {
    Expect(body, {{"levelId", Type::Text}, {"playFabId", Type::Text}});
    return {200, Json{{"grade", s.store_->Grade(Str(body, "levelId"), Str(body, "playFabId"))}}.dump()};
  }

  GameServer::Reply RatingVote(const Json& body) {
    Expect(body, {{"levelId", Type::Text}, {"playFabId", Type::Text}, {"grade", Type::Int}});
    const std::int32_t grade = Int32(body, "grade");
    // 0 is what RatingFetch answers for no grade, so it cannot be cast as a vote.
    if (grade < 1 || grade > 3) throw BadRequest("grade");
    s.store_->StoreGrade(Str(body, "levelId"), Str(body, "playFabId"), grade);
    return {200, ""};
  }

  // A player's layout shared as a community level: the identity must name a player.
  GameServer::Reply Share(const Json& body) {
    ShareRequest request;
    try {
      // The reader reports a malformed body with invalid_argument. Without this translation Handle
      // would see an ordinary exception and answer 502 instead of 400.
      request = ReadShareRequest(body);
    } catch (const std::invalid_argument& e) {
      throw BadRequest(e.what());
    }
    const auto who = CheckIdentity(body.at("identity"));
    if (!who || who->kind != Identity::Kind::Player) return {404, ""};
    // The store step's result is itself the HTTP status of the reply.
    return {StoreShare(*s.store_, request), ""};
  }
  GameServer::Reply Text(const Json& body) {
    Expect(body, {{"identity", Type::Object}, {"topic", Type::Text}, {"text", Type::Text}});
    const auto who = CheckIdentity(body.at("identity"));
    if (!who) return {404, ""};
    // Signed-out senders may submit texts too; theirs are stored with an empty player key.
    s.store_->StoreText(who->kind == Identity::Kind::Player ? who->playerKey : std::string(), Str(body, "topic"),
                        Str(body, "text"));
    return {200, ""};
  }
};

// Builds the checker for Options. The closure owns its copy of the folder path, so it stays valid
// after the caller's path is gone.
GameServer::SteamTicketChecker GameServer::SteamTicketCheckOf(std::filesystem::path steamFolder) {
  return [folder = std::move(steamFolder)](const std::string& steamId,
                                           const std::string& ticket) -> std::optional<std::uint64_t> {
    std::uint64_t id = 0;
    const char* end = steamId.data() + steamId.size();
    const auto [at, error] = std::from_chars(steamId.data(), end, id);
    // The whole text must be one unsigned 64-bit number: "12x" stops before the end, and a larger
    // number sets the error. Only then is the ticket looked at.
    if (error != std::errc() || at != end || steamId.empty()) return std::nullopt;
    if (!steam::TicketCheck::IsValid(folder, id, ticket)) return std::nullopt;
    return id;
  };
}

// Allows 1 to 64 ASCII letters, digits, '_', '-' and '.'. There are no path separators, and
// refusing a leading dot rules out ".", ".." and hidden names, while "a.b" passes.
bool GameServer::IsValidLevelId(const std::string& levelId) {
  if (levelId.empty() || levelId.size() > 64 || levelId.front() == '.') return false;
  for (const char c : levelId) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool GameServer::AddLevel(const std::string& dbPath, const std::filesystem::path& layoutFile,
                          const std::filesystem::path& imageFile, std::string& error) {
  return AddLevel(dbPath, layoutFile, imageFile, GameServerStore::Listing{}, error);
}

// Runs all checks on both files before opening the database, so a bad layout or image leaves it
// untouched. The error text is set only when false is returned.
bool GameServer::AddLevel(const std::string& dbPath, const std::filesystem::path& layoutFile,
                          const std::filesystem::path& imageFile, const GameServerStore::Listing& listing,
                          std::string& error) {
  const std::optional<std::string> layout = ReadWhole(layoutFile);
  const std::optional<std::string> image = ReadWhole(imageFile);
  if (!layout || !image) {
    error = "cannot read the layout or the image file";
    return false;
  }
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception, since this line is outside the try block.
  const Json parsed = Json::parse(*layout, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("levelId") || !parsed.at("levelId").is_string()) {
    error = "the layout is not a layout object with a levelId";
    return false;
  }
  const std::string levelId = parsed.at("levelId").get<std::string>();
  if (!IsValidLevelId(levelId)) {
    error = "the layout's levelId cannot name a file";
    return false;
  }
  // A JPEG file starts with the bytes FF D8. The casts are needed because char may be signed, in
  // which case 0xFF would compare as -1. The size test comes first so that both reads stay in
  // range.
  if (image->size() < 3 || static_cast<unsigned char>((*image)[0]) != 0xFF || static_cast<unsigned char>((*image)[1]) != 0xD8) {
    error = "the image is not a JPEG image";
    return false;
  }
  try {
    GameServerStore store(dbPath);
    // The layout is compressed as the file's exact text, not as re-written JSON, so its formatting
    // and member order survive.
    store.StoreSharedLevel(levelId, {Gzip(*layout), std::vector<unsigned char>(image->begin(), image->end())});
    store.StoreListing(levelId, listing);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

GameServer::GameServer(Options options) : options_(std::move(options)) {}

// A std::thread that is still joinable when destroyed ends the program, so the listener is stopped
// and joined first.
GameServer::~GameServer() { Stop(); }

// Turns one request into a reply without touching the network: size limit, parse, dispatch by
// exact path, then exceptions to statuses. It can be called directly, but only after Start has
// opened the store.
GameServer::Reply GameServer::Handle(const std::string& path, const std::string& body, const std::string& address) {
  GameServerHandlers h{*this};
  try {
    // Checked before parsing so that an oversized body costs no parse. Shared levels have their
    // own cap.
    if (body.size() > (path == kSharePath ? kShareBodyCap : kBodyCap)) return {400, ""};
    const Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return {400, ""};
    if (path == "/account/signin") return h.SignIn(parsed, address);
    if (path == "/account") return h.Account(parsed);
    if (path == "/account/link") return h.Link(parsed);
    if (path == "/account/unlink") return h.Unlink(parsed);
    if (path == "/account/customid") return h.CustomId(parsed);
    if (path == "/session/started") return h.Session(parsed, true);
    if (path == "/session/player") return h.Session(parsed, false);
    if (path == "/results/submit") return h.Submit(parsed);
    if (path == "/results/fetch") return h.Fetch(parsed);
    if (path == "/playtime/report") return h.Report(parsed);
    if (path == "/texts/submit") return h.Text(parsed);
    if (path == "/ratings/fetch") return h.RatingFetch(parsed);
    if (path == "/ratings/vote") return h.RatingVote(parsed);
    if (path == "/levels/layout") return h.LevelLayout(parsed);
    if (path == "/levels/thumbnail") return h.LevelThumbnail(parsed);
    if (path == kSharePath) return h.Share(parsed);
    if (path == "/levels/catalogue") return h.Catalogue(parsed);
    return {404, ""};
  } catch (const BadRequest&) {
    // BadRequest is also a std::exception, so its catch must stay ahead of the general one or
    // malformed bodies would get 502.
    return {400, ""};
  } catch (const std::exception&) {
    return {502, ""};
  }
}

bool GameServer::Start(std::string& error) {
  const bool loopback = options_.host == "127.0.0.1" || options_.host == "::1" || options_.host == "localhost";
  // Either file alone already selects TLS, so leaving one out does not fall back to plain HTTP.
  const bool tls = !options_.certFile.empty() || !options_.keyFile.empty();
  if (!tls && !loopback) {
    error = "plain HTTP is served on loopback only; give --cert and --key";
    return false;
  }
  try {
    // Opened before the server listens, because the first request may need it at once.
    store_ = std::make_unique<GameServerStore>(options_.dbPath);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (tls) {
    auto ssl = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    // The constructor does not throw on a bad certificate or key; is_valid is how the failure
    // shows.
    if (!ssl->is_valid()) {
      error = "the certificate or key could not be loaded";
      return false;
    }
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // The library takes one limit for all paths, so it gets the share cap and Handle applies
  // kBodyCap to the other paths.
  server_->set_payload_max_length(kShareBodyCap);
  // One route catches every POST and leaves the choice of path to Handle. The lambda holds this,
  // so the object must stay in place until Stop has returned.
  server_->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const Reply reply = Handle(request.path, request.body, request.remote_addr);
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  });
  // Only the method, path and status: bodies carry passwords, tokens and tickets.
  server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
  });
  // With port 0 the system picks a free port and the socket is bound right here, so the check
  // below skips the second bind. port_ then holds the real port, or a negative value on failure.
  port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host) : options_.port;
  if (port_ <= 0 || (options_.port != 0 && !server_->bind_to_port(options_.host, options_.port))) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  // The socket is already bound, so a port in use has been reported by Start itself and the thread
  // only has to accept connections.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be missed and the join would wait for ever.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void GameServer::Stop() {
  // Stopping must come before joining, because the thread leaves listen_after_bind only once the
  // server is stopped. Both tests make Stop harmless before Start or when called twice, as happens
  // when the destructor follows an explicit Stop.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace tools
