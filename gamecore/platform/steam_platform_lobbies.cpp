// The Steam back-end's lobbies (one shared value per lobby under the lobby key), the
// command-line lobby and the leaderboard upload. The routines are coroutines of the component
// and stop with it.
#include <cctype>
#include <charconv>

#include "engine/core/application.h"
#include "engine/coro/waits.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {
namespace {

// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char above 0x7F can be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Unsigned decimal with white space around it.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
  // Narrows the range from both ends instead of copying, because std::from_chars skips no leading
  // white space itself. " 42 " gives 42.
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  // Empty text and text of white space alone both end here as no number.
  if (first == last) return std::nullopt;
  std::uint64_t value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Both tests are needed: the error catches a value too large for 64 bits or text with no leading
  // digit, and the end test catches trailing characters, so "42x" is refused although 42 was read.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

void SteamPlatform::JoinLobbyFromCommandLine() { JoinLobbyFromArguments(engine::Application::CommandLineArgs()); }

std::optional<std::uint64_t> SteamPlatform::LobbyIdFromArguments(const std::vector<std::string>& args) {
  // Comparing i + 1 with the size leaves out a switch with nothing after it, and an empty list
  // never enters the loop.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    // Only the argument is lowered, so the switch constant has to stay in lower case to match.
    if (Lower(args[i]) != kLobbySwitch) continue;
    const std::optional<std::uint64_t> id = ParseUnsigned(args[i + 1]);
    // The first switch decides. A bad or zero id after it ends the search even when a later switch
    // carries a good one.
    if (!id || *id == 0) return std::nullopt;
    return id;
  }
  return std::nullopt;
}

void SteamPlatform::JoinLobbyFromArguments(const std::vector<std::string>& args) {
  const std::optional<std::uint64_t> id = LobbyIdFromArguments(args);
  // Readiness is not tested here, since the routine itself waits for the session; a launch with
  // the switch can therefore be handled before sign-on.
  if (id) StartCoroutine(FindLobbyRoutine(*id));
}

void SteamPlatform::CreateLobby(const std::string& sharedValue) {
  if (Ready()) StartCoroutine(CreateLobbyRoutine(sharedValue));
}

void SteamPlatform::JoinLobbyByValue(const std::string& sharedValue) {
  if (!Ready()) return;
  // The request is already under way when the routine gets it, so the routine only has to poll it.
  StartCoroutine(JoinLobbyRoutine(client_->RequestLobbyList(), sharedValue));
}

void SteamPlatform::LeaveLobby() {
  if (!Ready()) return;
  client_->LeaveLobby(CurrentLobby);
  LobbyLeft.Raise();
}

void SteamPlatform::OpenInviteDialog() {
  if (client_ != nullptr) client_->ActivateGameOverlayInviteDialog(CurrentLobby);
}

// Takes the id as reported; the create and join routines write the same field themselves.
void SteamPlatform::OnLobbyEntered(steam::LobbyId lobby) { CurrentLobby = lobby; }

void SteamPlatform::OnLobbyJoinRequested(steam::LobbyId lobby, std::uint64_t /*friendId*/) {
  // Only the shared value is announced: no join happens here and CurrentLobby stays as it was.
  AnnounceLobbyValue(lobby);
}

void SteamPlatform::AnnounceLobbyValue(steam::LobbyId lobby) {
  if (client_ == nullptr) return;
  const std::string value = client_->GetLobbyData(lobby, kLobbyKey);
  LobbyValueReceived.Raise(value);
}

void SteamPlatform::UploadLeaderboardScore(const std::string& leaderboardName, std::int32_t score) {
  if (!Ready()) return;
  StartCoroutine(UploadScoreRoutine(client_->FindLeaderboard(leaderboardName), score));
}

// Raises the found lobby's value without joining it. An id that is not in the returned list raises
// nothing.
engine::Coroutine SteamPlatform::FindLobbyRoutine(std::uint64_t lobbyId) {
  while (!PlatformServices::IsSessionReady()) co_await engine::NextFrame();
  // Asked for only after the wait above, so the list request is not made before the session is
  // ready.
  steam::Request<std::vector<steam::LobbyId>> request = client_->RequestLobbyList();
  while (!request.IsCompleted()) co_await engine::NextFrame();
  const std::optional<std::vector<steam::LobbyId>> lobbies = request.Result();
  if (!lobbies) co_return;
  for (steam::LobbyId lobby : *lobbies) {
    if (lobby != lobbyId) continue;
    const std::string value = client_->GetLobbyData(lobby, kLobbyKey);
    LobbyValueReceived.Raise(value);
    co_return;
  }
}

// Takes the value as its own copy, because a reference to the caller's string could dangle once
// the routine has been suspended.
engine::Coroutine SteamPlatform::CreateLobbyRoutine(std::string sharedValue) {
  steam::Request<steam::LobbyId> request = client_->CreateLobby(kLobbyMembers);
  while (!request.IsCompleted()) co_await engine::NextFrame();
  const std::optional<steam::LobbyId> lobby = request.Result();
  if (!lobby) co_return;
  // Type, joinable state and shared value are all set before CurrentLobby and the event, so a
  // LobbyCreated handler finds the lobby already set up.
  client_->SetLobbyType(*lobby, kLobbyTypePublic);
  client_->SetLobbyJoinable(*lobby, true);
  client_->SetLobbyData(*lobby, kLobbyKey, sharedValue);
  CurrentLobby = *lobby;
  LobbyCreated.Raise();
}

engine::Coroutine SteamPlatform::JoinLobbyRoutine(steam::Request<std::vector<steam::LobbyId>> request,
                                                  std::string wanted) {
  while (!request.IsCompleted()) co_await engine::NextFrame();
  const std::optional<std::vector<steam::LobbyId>> lobbies = request.Result();
  if (!lobbies) co_return;
  // The first lobby in list order with the wanted value wins; later ones with the same value are
  // not looked at.
  for (steam::LobbyId lobby : *lobbies) {
    const std::string value = client_->GetLobbyData(lobby, kLobbyKey);
    if (value != wanted) continue;
    // Compares shared values, not ids, so being in a different lobby with the same value also
    // counts as being there.
    if (client_->GetLobbyData(CurrentLobby, kLobbyKey) == value) co_return;  // already there
    client_->JoinLobby(lobby);
    // Set before the event, so a LobbyJoined handler that reads GetCurrentLobby gets the new id.
    CurrentLobby = lobby;
    LobbyJoined.Raise();
    co_return;
  }
}

engine::Coroutine SteamPlatform::JoinAnnouncedLobbyRoutine(steam::Request<std::vector<steam::LobbyId>> request,
                                                           std::string wanted) {
  if (client_ == nullptr) co_return;
  while (!request.IsCompleted()) co_await engine::NextFrame();
  const std::optional<std::vector<steam::LobbyId>> lobbies = request.Result();
  if (!lobbies) co_return;
  for (steam::LobbyId lobby : *lobbies) {
    if (client_->GetLobbyData(lobby, kLobbyKey) != wanted) continue;
    // Unlike JoinLobbyRoutine, this raises the value before joining, so handlers still see the
    // previous CurrentLobby; it also has no check for being there already and does not raise
    // LobbyJoined.
    LobbyValueReceived.Raise(wanted);
    client_->JoinLobby(lobby);
    CurrentLobby = lobby;
    co_return;
  }
}

engine::Coroutine SteamPlatform::UploadScoreRoutine(steam::Request<steam::LeaderboardId> search, std::int32_t score) {
  while (!search.IsCompleted()) co_await engine::NextFrame();
  const std::optional<steam::LeaderboardId> board = search.Result();
  if (!board) co_return;
  // In keep-best mode a score worse than the player's stored one leaves the entry as it is.
  client_->UploadLeaderboardScore(*board, kUploadKeepBest, score);
}

}  // namespace gamecore
