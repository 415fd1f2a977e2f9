// The Steam stand-in's client over its folder of shared state.
#include "sdk/steam/client.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace steam {
namespace {

// Keeps a Steam client's state in small files under one folder, so it outlives the client and is
// found by the next one using that folder. Outside the constructor, the methods do their file work
// under mutex_, while the file helpers take no lock themselves. Requests and lobby events are
// closures in a queue that RunCallbacks empties, so they have no effect until the host dispatches.
// Flags and options decide which calls fail, and a call log lets tests see what was asked.
constexpr LobbyId kFirstLobbyId = 109775240000000001ULL;

// File names inside the folder are hexadecimal, so no caller's name can reach outside it.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  // Read as unsigned, because a negative char would index before the digit table. "a/b" becomes
  // 612f62.
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// Expects what Hex wrote: a lone last digit is ignored, and a pair that does not start with a
// hexadecimal digit makes stoi throw.
std::string Unhex(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // None means the file could not be opened; an empty file gives an empty string instead.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written whole to a temporary file and renamed over the old one.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // The suffix goes after the whole name, so the folder listings below can recognise leftovers by
  // their .tmp extension.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    // The inner block closes the stream, which flushes it, before the rename moves the file into
    // place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::filesystem::rename(temp, path, error);
  return !error;
}

// A missing file reads like an empty one, so first use needs no special case.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadWhole(path).value_or(std::string()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return WriteWhole(path, text);
}

// "key value" pairs of a lines file, both hexadecimal.
std::map<std::string, std::string> ReadPairs(const std::filesystem::path& path) {
  std::map<std::string, std::string> pairs;
  for (const std::string& line : Lines(path)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    // If a key occurs twice, the later line wins. An empty value survives the round trip, because
    // its line still ends in the space.
    pairs[Unhex(line.substr(0, space))] = Unhex(line.substr(space + 1));
  }
  return pairs;
}

bool WritePairs(const std::filesystem::path& path, const std::map<std::string, std::string>& pairs) {
  std::vector<std::string> lines;
  // Hexadecimal text has no spaces or newlines, so no key or value can break the line format.
  for (const auto& [key, value] : pairs) lines.push_back(Hex(key) + " " + Hex(value));
  return WriteLines(path, lines);
}

std::filesystem::path LobbyPath(const std::filesystem::path& folder, LobbyId lobby) {
  // The name is the plain decimal id, which RequestLobbyList parses back.
  return folder / "lobbies" / std::to_string(lobby);
}

std::filesystem::path BoardPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / "leaderboards" / Hex(name);
}

}  // namespace

std::shared_ptr<Client> Client::Init(std::uint32_t appId) {
  // Create throws when the mode forbids a client, so a failed Init leaves the last client as it
  // was.
  std::shared_ptr<Client> client = Create(appId, Environment::Current());
  Environment::SetLastClient(client);
  return client;
}

std::shared_ptr<Client> Client::Create(std::uint32_t appId, Options options) {
  if (options.mode == Mode::LibraryMissing) throw LibraryLoadError("the Steam library could not be loaded");
  if (options.mode == Mode::NotRunning) throw InitError("Steam is not running");
  std::shared_ptr<Client> client(new Client(appId, std::move(options)));
  return client;
}

Client::Client(std::uint32_t appId, Options options) : appId_(appId), options_(std::move(options)) {
  std::error_code error;
  // Both folders are made up front because the listings of boards and lobbies open them directly.
  std::filesystem::create_directories(options_.folder / "leaderboards", error);
  std::filesystem::create_directories(options_.folder / "lobbies", error);
  for (const std::string& board : options_.leaderboards) {
    const std::filesystem::path path = BoardPath(options_.folder, board);
    // An existing board is kept, so scores from earlier clients in this folder survive.
    if (!std::filesystem::exists(path)) WriteWhole(path, "");
  }
  Record("Init:" + std::to_string(appId));
}

Client::~Client() = default;

void Client::Record(std::string call) const {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> Client::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int Client::CallCount(const std::string& call) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::filesystem::path Client::UserFolder() const {
  return options_.folder / "users" / std::to_string(options_.steamId);
}

std::filesystem::path Client::CloudPath(const std::string& name) const {
  // Cloud files are separate for each user and application, so the same name under another
  // application id is another file.
  return UserFolder() / "cloud" / std::to_string(appId_) / Hex(name);
}

void Client::RunCallbacks() {
  // Counted before the work runs, so a callback in the dispatch that reaches logOnAtDispatch
  // already sees the user logged on.
  ++dispatches_;
  // Work queued during the dispatch waits for the next one.
  std::deque<std::function<void()>> due;
  // Swapped out first, since callbacks add to pending_ while the loop runs.
  due.swap(pending_);
  for (std::function<void()>& work : due) work();
}

// Clearing valid_ makes the cloud file methods refuse and BLoggedOn answer false. Queued work is
// not dropped: a later RunCallbacks still runs it.
void Client::Shutdown() {
  Record("Shutdown");
  initialised_.store(false);
  valid_.store(false);
}

void Client::ShutdownApi() { Record("ShutdownApi"); }

bool Client::BLoggedOn() const {
  // A negative logOnAtDispatch means the user is never logged on; with 2, this becomes true once
  // dispatches_ reaches 2.
  return valid_.load() && options_.logOnAtDispatch >= 0 && dispatches_ >= options_.logOnAtDispatch;
}

std::uint64_t Client::GetSteamId() const { return options_.steamId; }
std::string Client::GetPersonaName() const { return options_.personaName; }

bool Client::SetRichPresence(const std::string& key, const std::string& value) {
  Record("SetRichPresence:" + key + "=" + value);
  return true;
}

std::optional<AuthTicket> Client::GetAuthSessionTicket() {
  Record("GetAuthSessionTicket");
  // Callers meet three outcomes: an exception for a failed request, none when the options issue no
  // tickets, or a ticket.
  if (ticketError_.load()) throw std::runtime_error("the ticket request failed");
  if (!options_.issuesTickets) return std::nullopt;
  AuthTicket ticket;
  {
    // Issuing may create the folder's key file, hence the lock.
    std::lock_guard lock(mutex_);
    ticket.bytes = TicketCheck::Issue(options_.folder, options_.steamId, appId_, options_.ticketLifetime,
                                      std::chrono::system_clock::now());
  }
  ticket.handle = nextTicketHandle_++;
  return ticket;
}

void Client::ActivateGameOverlayToWebPage(const std::string& url, int mode) {
  Record("ActivateGameOverlayToWebPage:" + url + ":" + std::to_string(mode));
}

void Client::ActivateGameOverlayInviteDialog(LobbyId lobby) {
  Record("ActivateGameOverlayInviteDialog:" + std::to_string(lobby));
}

bool Client::IsSteamRunningOnSteamDeck() const { return options_.steamDeck; }

std::uint32_t Client::GetNumAchievements() const {
  return static_cast<std::uint32_t>(options_.achievementNames.size());
}

std::string Client::GetAchievementName(std::uint32_t index) const {
  return index < options_.achievementNames.size() ? options_.achievementNames[index] : std::string();
}

bool Client::GetAchievement(const std::string& name, bool* achieved) const {
  const auto& names = options_.achievementNames;
  // False means the name is unknown, and *achieved is then left alone. A known but locked
  // achievement answers true with *achieved set to false.
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  std::lock_guard lock(mutex_);
  const std::vector<std::string> unlocked = Lines(UserFolder() / "achievements");
  if (achieved != nullptr) *achieved = std::find(unlocked.begin(), unlocked.end(), Hex(name)) != unlocked.end();
  return true;
}

bool Client::SetAchievement(const std::string& name) {
  Record("SetAchievement:" + name);
  const auto& names = options_.achievementNames;
  // Refused names never reach the file, which therefore gains only names listed in the options.
  if (refuseAchievements_.load() || std::find(names.begin(), names.end(), name) == names.end()) return false;
  std::lock_guard lock(mutex_);
  std::vector<std::string> unlocked = Lines(UserFolder() / "achievements");
  // Added once only; unlocking again rewrites the same list and still succeeds.
  if (std::find(unlocked.begin(), unlocked.end(), Hex(name)) == unlocked.end()) unlocked.push_back(Hex(name));
  return WriteLines(UserFolder() / "achievements", unlocked);
}

bool Client::StoreStats() {
  Record("StoreStats");
  // There is nothing left to save here: SetAchievement and SetStatInt32 write their files at once.
  return !refuseAchievements_.load();
}

bool Client::SetStatInt32(const std::string& name, std::int32_t value) {
  Record("SetStatInt32:" + name + ":" + std::to_string(value));
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> stats = ReadPairs(UserFolder() / "stats");
  stats[name] = std::to_string(value);
  return WritePairs(UserFolder() / "stats", stats);
}

std::optional<std::int32_t> Client::GetStatInt32(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const std::map<std::string, std::string> stats = ReadPairs(UserFolder() / "stats");
  const auto it = stats.find(name);
  if (it == stats.end()) return std::nullopt;
  return static_cast<std::int32_t>(std::stol(it->second));
}

// The kind's number is the index into outcomes_, so the enum and the table must stay in step.
RequestOutcome Client::OutcomeOf(RequestKind kind) const { return outcomes_[static_cast<int>(kind)]; }

void Client::SetRequestOutcome(RequestKind kind, RequestOutcome outcome) {
  outcomes_[static_cast<int>(kind)] = outcome;
}

template <class T>
Request<T> Client::Schedule(RequestKind kind, std::function<std::optional<T>()> produce) {
  auto state = std::make_shared<typename Request<T>::State>();
  // Read when the request is made, so a later SetRequestOutcome affects only requests made after
  // it.
  const RequestOutcome outcome = OutcomeOf(kind);
  pending_.push_back([state, outcome, produce = std::move(produce)] {
    switch (outcome) {
      case RequestOutcome::Succeed:
        state->result = produce();
        break;
      case RequestOutcome::Fail:
        // Completes with neither result nor error, which looks the same as a produce function that
        // answered none.
        break;
      case RequestOutcome::Error:
        state->error = "the Steam request failed with an I/O error";
        break;
    }
    // Set last, so that a request seen as completed already has its result or error in place.
    state->completed = true;
  });
  return Request<T>(state);
}

Request<LeaderboardId> Client::FindLeaderboard(const std::string& name) {
  Record("FindLeaderboard:" + name);
  return Schedule<LeaderboardId>(RequestKind::FindLeaderboard, [this, name]() -> std::optional<LeaderboardId> {
    std::lock_guard lock(mutex_);
    const std::filesystem::path folder = options_.folder / "leaderboards";
    if (!std::filesystem::exists(BoardPath(options_.folder, name))) return std::nullopt;
    // A board's id is its place among the folder's boards in name order, from 1.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // Leftovers of WriteWhole must not count, or they would shift the ids of the boards after
      // them.
      if (entry.path().extension() != ".tmp") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Boards "a" and "b" are files 61 and 62, so "b" gets id 2. Being a position, an id changes
    // when a board that sorts earlier is added.
    return static_cast<LeaderboardId>(std::find(names.begin(), names.end(), Hex(name)) - names.begin() + 1);
  });
}

bool Client::UploadLeaderboardScore(LeaderboardId board, int method, std::int32_t score) {
  std::lock_guard lock(mutex_);
  const std::filesystem::path folder = options_.folder / "leaderboards";
  // This list must be built and sorted exactly as in FindLeaderboard, or the id would point to
  // another board.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".tmp") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Ids start at 1, so zero is refused before the index is reduced by one.
  if (board == 0 || board > names.size()) return false;
  const std::string name = Unhex(names[board - 1]);
  // Added directly because the lock that Record would take is already held. An upload with an
  // unknown board id leaves no entry.
  calls_.push_back("UploadLeaderboardScore:" + name + ":" + std::to_string(method) + ":" + std::to_string(score));
  const std::filesystem::path path = folder / names[board - 1];
  std::map<std::string, std::string> scores = ReadPairs(path);
  const std::string user = std::to_string(options_.steamId);
  const auto it = scores.find(user);
  // Method 1 keeps the higher score: with 50 stored, 40 answers true and writes nothing, while 60
  // replaces it. Any other method overwrites.
  if (method == 1 && it != scores.end() && std::stol(it->second) >= score) return true;
  scores[user] = std::to_string(score);
  return WritePairs(path, scores);
}

std::optional<std::int32_t> Client::GetLeaderboardScore(const std::string& board, std::uint64_t steamId) const {
  std::lock_guard lock(mutex_);
  // An unknown board reads as having no scores, so it answers none just like an unknown user.
  const std::map<std::string, std::string> scores = ReadPairs(BoardPath(options_.folder, board));
  const auto it = scores.find(std::to_string(steamId));
  if (it == scores.end()) return std::nullopt;
  return static_cast<std::int32_t>(std::stol(it->second));
}

bool Client::IsCloudEnabledForApp() const { return cloudForApp_.load(); }
bool Client::IsCloudEnabledForAccount() const { return cloudForAccount_.load(); }

// These flags are only reported; the file methods do not consult them.
void Client::SetCloudEnabled(bool forApp, bool forAccount) {
  cloudForApp_.store(forApp);
  cloudForAccount_.store(forAccount);
}

bool Client::FileWrite(const std::string& name, const std::uint8_t* data, std::int32_t length) {
  Record("FileWrite:" + name);
  // A negative length must stop here, as the cast below would turn it into a huge size. Zero is
  // allowed and writes an empty file.
  if (!valid_.load() || failWrites_.load() || length < 0) return false;
  std::lock_guard lock(mutex_);
  return WriteWhole(CloudPath(name), std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)));
}

std::int32_t Client::FileRead(const std::string& name, std::uint8_t* data, std::int32_t length) {
  Record("FileRead:" + name);
  if (!valid_.load() || length <= 0) return 0;
  std::optional<std::string> bytes;
  {
    std::lock_guard lock(mutex_);
    bytes = ReadWhole(CloudPath(name));
  }
  if (!bytes) return 0;
  std::int32_t count = std::min(length, static_cast<std::int32_t>(bytes->size()));
  // Simulates a read that comes up short: a 10-byte file read into a 16-byte buffer then gives 9.
  if (shortReads_.load() && count > 0) --count;
  // No terminating NUL is added; only the returned count tells how much of the buffer was filled.
  std::copy_n(bytes->data(), count, reinterpret_cast<char*>(data));
  return count;
}

std::int32_t Client::GetFileSize(const std::string& name) const {
  if (!valid_.load()) return 0;
  std::lock_guard lock(mutex_);
  std::error_code error;
  const auto size = std::filesystem::file_size(CloudPath(name), error);
  // Zero stands for a missing file as well as an empty one; FileExists tells them apart.
  return error ? 0 : static_cast<std::int32_t>(size);
}

bool Client::FileExists(const std::string& name) const {
  if (!valid_.load()) return false;
  std::lock_guard lock(mutex_);
  return std::filesystem::exists(CloudPath(name));
}

bool Client::FileDelete(const std::string& name) {
  Record("FileDelete:" + name);
  if (!valid_.load() || failDeletes_.load()) return false;
  std::lock_guard lock(mutex_);
  std::error_code error;
  // Deleting a file that is not there answers false.
  return std::filesystem::remove(CloudPath(name), error);
}

Request<LobbyId> Client::CreateLobby(int maxMembers) {
  Record("CreateLobby:" + std::to_string(maxMembers));
  Request<LobbyId> request = Schedule<LobbyId>(RequestKind::CreateLobby, [this]() -> std::optional<LobbyId> {
    LobbyId id = kFirstLobbyId;
    {
      std::lock_guard lock(mutex_);
      const std::filesystem::path counter = options_.folder / "lobbies.next";
      // Without a counter file the first lobby gets kFirstLobbyId and the file then holds that id
      // plus one. Kept in the folder, the counter stops later clients from reusing ids; kept
      // outside "lobbies", it does not show up in the list.
      if (std::optional<std::string> next = ReadWhole(counter)) id = std::stoull(*next);
      WriteWhole(counter, std::to_string(id + 1));
      // The empty file is what makes the lobby exist for SetLobbyData and RequestLobbyList.
      WritePairs(LobbyPath(options_.folder, id), {});
    }
    // Steam enters the creator into the lobby.
    pending_.push_back([this, id] {
      // Queued from inside a dispatch, so the handlers run one RunCallbacks after the request
      // completes.
      for (auto& handler : lobbyEntered_) handler(id);
    });
    return id;
  });
  return request;
}

Request<std::vector<LobbyId>> Client::RequestLobbyList() {
  Record("RequestLobbyList");
  return Schedule<std::vector<LobbyId>>(RequestKind::LobbyList, [this]() -> std::optional<std::vector<LobbyId>> {
    std::lock_guard lock(mutex_);
    std::vector<LobbyId> lobbies;
    for (const auto& entry : std::filesystem::directory_iterator(options_.folder / "lobbies")) {
      // stoull stops at the first non-digit, so a leftover .tmp file would otherwise list its
      // lobby twice.
      if (entry.path().extension() == ".tmp") continue;
      lobbies.push_back(std::stoull(entry.path().filename().string()));
    }
    // No lobbies gives none rather than an empty list, so the caller sees a request without a
    // result.
    if (lobbies.empty()) return std::nullopt;
    std::sort(lobbies.begin(), lobbies.end());
    return lobbies;
  });
}

bool Client::SetLobbyType(LobbyId lobby, int type) {
  Record("SetLobbyType:" + std::to_string(lobby) + ":" + std::to_string(type));
  return true;
}

bool Client::SetLobbyJoinable(LobbyId lobby, bool joinable) {
  Record("SetLobbyJoinable:" + std::to_string(lobby) + ":" + (joinable ? "1" : "0"));
  return true;
}

bool Client::SetLobbyData(LobbyId lobby, const std::string& key, const std::string& value) {
  Record("SetLobbyData:" + std::to_string(lobby) + ":" + key + "=" + value);
  std::lock_guard lock(mutex_);
  const std::filesystem::path path = LobbyPath(options_.folder, lobby);
  // Without this check, writing would create the file and thereby a lobby nobody had opened.
  if (!std::filesystem::exists(path)) return false;
  std::map<std::string, std::string> data = ReadPairs(path);
  data[key] = value;
  return WritePairs(path, data);
}

std::string Client::GetLobbyData(LobbyId lobby, const std::string& key) const {
  std::lock_guard lock(mutex_);
  const std::map<std::string, std::string> data = ReadPairs(LobbyPath(options_.folder, lobby));
  const auto it = data.find(key);
  // A missing lobby, a missing key and an empty value all give the empty string.
  return it == data.end() ? std::string() : it->second;
}

// The lobby is not looked up, so the entered event follows even for an id that was never created.
void Client::JoinLobby(LobbyId lobby) {
  Record("JoinLobby:" + std::to_string(lobby));
  pending_.push_back([this, lobby] {
    // The handlers are read at dispatch, so one subscribed after JoinLobby but before that
    // dispatch is still told.
    for (auto& handler : lobbyEntered_) handler(lobby);
  });
}

// Only logged: the lobby's file stays and the lobby is still listed.
void Client::LeaveLobby(LobbyId lobby) { Record("LeaveLobby:" + std::to_string(lobby)); }

void Client::SubscribeLobbyEntered(std::function<void(LobbyId)> handler) {
  Record("SubscribeLobbyEntered");
  lobbyEntered_.push_back(std::move(handler));
}

void Client::SubscribeLobbyJoinRequested(std::function<void(LobbyId, std::uint64_t)> handler) {
  Record("SubscribeLobbyJoinRequested");
  joinRequested_.push_back(std::move(handler));
}

void Client::SimulateJoinRequest(LobbyId lobby, std::uint64_t friendId) {
  // Waits for the next dispatch like a real event, and leaves no entry in the call log.
  pending_.push_back([this, lobby, friendId] {
    for (auto& handler : joinRequested_) handler(lobby, friendId);
  });
}

}  // namespace steam
