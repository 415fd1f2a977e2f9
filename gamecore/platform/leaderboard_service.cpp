// Result submit and fetch, the own row and the hidden names.
#include "gamecore/platform/leaderboard_service.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scene_instance.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/online_service_names.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {

namespace names = online_names;

namespace {

// Sends level results to the game server and turns its answers into a list of entries for display.
// Submit and StartFetch launch coroutines that wait for the platform services, post a body and
// apply the connection notice rule. Locally kept best results tie the two together: a submit
// raises them, a fetched own row may raise them, and they supply an own row when the server sends
// none. The last fetched list stays in LastEntries, which the own-entry getters read. Names are
// hidden by overwriting only the display texts.
bool Listed(const std::optional<std::string>& id) {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr || !id) return false;
  const auto& list = store->Data.markedLevels;
  return std::find(list.begin(), list.end(), *id) != list.end();
}

// The hidden-user rule on one entry.
void HideListed(TWSharedValue& entry) {
  // The two keys are checked separately, so one name of an entry can be hidden while the other
  // stays. PlayerId and EntryText keep the received values.
  if (Listed(entry.Key1)) entry.DisplayPlayerId = TextStyling::NamePlaceholder;
  if (Listed(entry.Key2)) entry.DisplayText = TextStyling::NamePlaceholder;
}

// Member names of an answer row, in the row's order.
namespace row {
constexpr const char* kRank = "rank";
constexpr const char* kUserId = "userId";
constexpr const char* kScore = "score";
constexpr const char* kOwn = "own";
constexpr const char* kPlatform = "platform";
constexpr const char* kExtraA = "extraA";
constexpr const char* kSecondUserId = "secondUserId";
constexpr const char* kExtraB = "extraB";
constexpr const char* kUserKey = "userKey";
constexpr const char* kSecondKey = "secondKey";
}  // namespace row

std::int32_t IntOf(const nlohmann::json& r, const char* name) {
  const auto it = r.find(name);
  // A missing member, a text or a fraction such as 3.5 reads as 0, and so does a value that does
  // not fit 32 bits: 3000000000 gives 0, not a truncated number.
  if (it == r.end() || !it->is_number_integer()) return 0;
  const auto v = it->get<std::int64_t>();
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
}

std::string TextOf(const nlohmann::json& r, const char* name) {
  const auto it = r.find(name);
  // A member of another type reads as empty; get would throw on it.
  return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LeaderboardService* LeaderboardService::Instance() { return engine::SceneInstance<LeaderboardService>::Get(); }

// The claim made here is released in OnDestroy, so Instance follows the component's lifetime.
void LeaderboardService::Awake() { engine::SceneInstance<LeaderboardService>::Claim(this); }

void LeaderboardService::OnDestroy() { engine::SceneInstance<LeaderboardService>::Release(this); }

void LeaderboardService::Reset() { engine::SceneInstance<LeaderboardService>::Reset(); }

std::int32_t LeaderboardService::GetBestEntry(const std::string& levelId) const {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr) return 0;
  const auto it = store->Data.bestResults.find({levelId, kVariant});
  // 0 stands for no result as well as for a missing store; FetchEntries adds its own row only
  // above 0.
  return it == store->Data.bestResults.end() ? 0 : it->second.score;
}

void LeaderboardService::RaiseBest(const std::string& levelId, std::int32_t score) {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr) throw engine::MissingReferenceError("LeaderboardService: no ProgressStore");
  auto& best = store->Data.bestResults;
  const auto it = best.find({levelId, kVariant});
  // Only a strictly higher score replaces the stored one: with 100 stored, 120 is written, while
  // 100 and 90 change nothing.
  if (it == best.end() || it->second.score < score) best[{levelId, kVariant}] = BestResult{score, true};
}

void LeaderboardService::Submit(const std::string& levelId, std::int32_t extraNumber, const std::string& extraText,
                                std::int32_t score, DoneCallback callback) {
  const AccountService* account = AccountService::Instance();
  // Either log-in is enough to send: the account's or the back-end session's.
  const bool allowed = (account != nullptr && account->SignedIn) || BackendSession::GetInstance().IsLoggedIn();
  LevelStore* levels = LevelStore::Instance();
  const LevelRecord* record = levels != nullptr ? levels->GetCurrent() : nullptr;
  const bool layoutFlag = record != nullptr && record->layout.thumbnailKeyEnabled;
  bool started = false;
  // A level whose layout has the flag set is not sent, yet its result still counts as a local best
  // below.
  if (allowed && !layoutFlag) {
    StartCoroutine(SubmitRoutine(levelId, extraNumber, extraText, score, callback));
    started = true;
  }
  RaiseBest(levelId, score);
  // Needs no null test of its own, since RaiseBest has already thrown if there is no store.
  ProgressStore::Instance()->Save();
  // Without a routine nobody else would call back, so it happens here; otherwise SubmitRoutine
  // takes care of it.
  if (!started && callback) callback();
}

// The arguments are taken by value because the coroutine goes on after Submit has returned, when
// references to the caller's texts could dangle.
engine::Coroutine LeaderboardService::SubmitRoutine(std::string levelId, std::int32_t extraNumber,
                                                    std::string extraText, std::int32_t score,
                                                    DoneCallback callback) {
  if (!PlatformServices::IsReady()) {
    engine::Ref<LeaderboardService> self(this);
    // This run ends and leaves a fresh one to the connect callback. The weak reference is looked
    // up again there, so a service destroyed in the meantime is skipped.
    PlatformServices::Connect([self, levelId, extraNumber, extraText, score, callback] {
      if (LeaderboardService* service = self.Get()) {
        service->StartCoroutine(service->SubmitRoutine(levelId, extraNumber, extraText, score, callback));
      }
    });
    co_return;
  }
  GameServerBody body;
  body.Object("identity", AccountService::BuildIdentityBody())
      .Text("levelId", levelId)
      .Number("variant", kVariant)
      .Number("score", score)
      .Text("playFabId", BackendSession::GetInstance().PlayFabId.value_or(""))
      .Number("extraNumber", extraNumber)
      .Text("extraText", extraText);
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kSubmitPath, body.Encode(), answer);
  co_await send;
  // The steps from here on do not depend on the code: the Steam upload and the callback also
  // follow a request without an answer.
  ConnectionLostNotice::ApplyRule(answer->code);
  if (SteamPlatform* steam = SteamPlatform::Instance(); steam != nullptr && steam->IsInitialised()) {
    steam->UploadLeaderboardScore(levelId, score);
  }
  if (callback) callback();
}

std::vector<TWSharedValue> LeaderboardService::ParseRows(const std::string& answerText) {
  std::vector<TWSharedValue> entries;
  // A cheap text search that spares parsing an answer without the marker.
  if (answerText.find(names::kFetchMarker) == std::string::npos) return entries;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // next test returns an empty list.
  const auto parsed = nlohmann::json::parse(answerText, nullptr, false);
  if (!parsed.is_object()) return entries;
  const auto rows = parsed.find(names::kRowsMember);
  if (rows == parsed.end() || !rows->is_array()) return entries;
  for (const auto& r : *rows) {
    if (!r.is_object()) continue;
    TWSharedValue e;
    e.Number = IntOf(r, row::kRank);
    e.PlayerId = TextStyling::UnescapeText(TextOf(r, row::kUserId));
    // The display text starts as a copy, so hiding can replace it without losing the id.
    e.DisplayPlayerId = e.PlayerId;
    e.EntryText = TextStyling::UnescapeText(TextOf(r, row::kSecondUserId));
    e.DisplayText = e.EntryText;
    e.Value = IntOf(r, row::kScore);
    const auto own = r.find(row::kOwn);
    e.Flag = own != r.end() && own->is_boolean() && own->get<bool>();
    e.Kind = IntOf(r, row::kPlatform);
    e.ExtraNumber1 = IntOf(r, row::kExtraA);
    e.ExtraNumber2 = IntOf(r, row::kExtraB);
    e.Key1 = TextOf(r, row::kUserKey);
    e.Key2 = TextOf(r, row::kSecondKey);
    entries.push_back(std::move(e));
  }
  return entries;
}

// Turns an answer into the shown list in a fixed order: mask names, raise the stored best from an
// own row, add a local own row if none came, store the list, then resolve names and call back.
engine::Coroutine LeaderboardService::FetchEntries(std::string levelId, std::int32_t kind, EntriesCallback callback) {
  if (!PlatformServices::IsReady()) {
    engine::Ref<LeaderboardService> self(this);
    PlatformServices::Connect([self, levelId, kind, callback] {
      if (LeaderboardService* service = self.Get()) service->StartCoroutine(service->FetchEntries(levelId, kind, callback));
    });
    co_return;
  }
  GameServerBody body;
  body.Object("identity", AccountService::BuildIdentityBody())
      .Text("levelId", levelId)
      .Number("variant", kVariant)
      .Number("kind", kind)
      .Number("page", kFetchPage)
      .Text("playFabId", BackendSession::GetInstance().PlayFabId.value_or(""))
      .Text("extra", "");
  auto answer = std::make_shared<GameServerAnswer>();
  auto send = GameServerRequest::Post(names::kFetchPath, body.Encode(), answer);
  co_await send;
  ConnectionLostNotice::ApplyRule(answer->code);
  // Any other code leaves LastEntries as it was, and the callback is not called.
  if (answer->code != 200) co_return;

  std::vector<TWSharedValue> list;
  bool ownFound = false;
  const bool online = PlatformServices::AreOnlineFeaturesEnabled();
  for (TWSharedValue entry : ParseRows(answer->text)) {
    // With online features off, other players' names are masked while the own row keeps its name.
    // An empty second name stays empty, so no placeholder appears where there was no name.
    if (!online && !entry.Flag) {
      entry.DisplayPlayerId = TextStyling::NamePlaceholder;
      if (entry.DisplayText && !entry.DisplayText->empty()) entry.DisplayText = TextStyling::NamePlaceholder;
    }
    HideListed(entry);
    if (entry.Flag) {
      // Only ever raised: a lower server row means a submit of the better result was lost.
      RaiseBest(levelId, entry.Value);
      ownFound = true;
    }
    list.push_back(std::move(entry));
  }
  const std::int32_t best = GetBestEntry(levelId);
  // The server sent no own row although a local best exists, so one is made from it.
  if (!ownFound && best > 0) {
    TWSharedValue own;
    own.DisplayPlayerId = AccountService::Instance() != nullptr ? AccountService::Instance()->GetDisplayName()
                                                               : std::string();
    own.Value = best;
    own.Flag = true;
    own.Kind = 1;
    // Finds the first row that does not beat the local best, which presumes rows sorted from high
    // to low. On a tie the own row goes in front.
    const auto at = std::find_if(list.begin(), list.end(), [best](const TWSharedValue& e) { return e.Value <= best; });
    if (at == list.end()) {
      own.Number = list.empty() ? 1 : list.back().Number + 1;
      list.push_back(std::move(own));
    } else {
      const auto index = static_cast<std::size_t>(at - list.begin());
      // One more than the row above. With scores 100, 80, 50 numbered 1, 2, 3 and a best of 80,
      // the own row lands at index 1 with number 2.
      own.Number = index == 0 ? 1 : list[index - 1].Number + 1;
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(own));
      for (std::size_t i = index + 1; i < list.size(); ++i) {
        // Only lower rows move down. In that example the other 80 keeps number 2, sharing it with
        // the own row, and the 50 goes from 3 to 4.
        if (list[i].Value < best) ++list[i].Number;
      }
    }
  }
  LastEntries = list;
  // The list is captured by copy because names may resolve after this coroutine and its locals are
  // gone.
  auto resolved = [list, callback = std::move(callback)] {
    if (callback) callback(list);
  };
  ResolveEntryNames(list, std::move(resolved));
}

void LeaderboardService::ResolveEntryNames(const std::vector<TWSharedValue>& entries, std::function<void()> done) {
  std::vector<std::string> ids;
  for (const TWSharedValue& entry : entries) {
    // Passes the texts as displayed, so an already hidden name goes in as the placeholder and not
    // as the real id.
    if (entry.DisplayPlayerId) ids.push_back(*entry.DisplayPlayerId);
    if (entry.DisplayText && !entry.DisplayText->empty()) ids.push_back(*entry.DisplayText);
  }
  PlatformServices::ResolveUserNames(ids, std::move(done));
}

void LeaderboardService::StartFetch(const std::string& levelId, std::int32_t kind, EntriesCallback callback) {
  // An empty level id starts no request, and the callback is not called.
  if (levelId.empty()) return;
  StartCoroutine(FetchEntries(levelId, kind, std::move(callback)));
}

void LeaderboardService::ApplyBlockedNames() {
  if (ProgressStore::Instance() == nullptr || !LastEntries) return;
  // Works in place and only ever hides: a name taken off the marked list comes back with the next
  // fetch, not here.
  for (TWSharedValue& entry : *LastEntries) HideListed(entry);
}

void LeaderboardService::ApplyHiddenUsers(std::vector<TWSharedValue>& entries) {
  for (TWSharedValue& entry : entries) HideListed(entry);
}

// The pointer leads into LastEntries, so it must not be kept across a fetch, which replaces that
// list.
const TWSharedValue* LeaderboardService::OwnEntry() const {
  if (!LastEntries) return nullptr;
  for (const auto& e : *LastEntries) {
    if (e.Flag) return &e;
  }
  return nullptr;
}

std::int32_t LeaderboardService::GetOwnRank() const {
  const TWSharedValue* own = OwnEntry();
  // 0 means there is no own entry; a row placed locally is numbered from 1.
  return own != nullptr ? own->Number : 0;
}

std::int32_t LeaderboardService::GetOwnScore() const {
  const TWSharedValue* own = OwnEntry();
  // 0 is ambiguous here: no own entry, or an own entry whose score is 0.
  return own != nullptr ? own->Value : 0;
}

}  // namespace gamecore
