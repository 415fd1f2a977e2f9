// The online back-end stand-in: accounts, links, display names and versioned user data.
#include "sdk/playfab/playfab.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace playfab {

namespace {

// Simulates an account service in memory. A client call records itself, passes its checks, changes
// the accounts at once and queues only its answer, which DeliverCallbacks runs later. A log-in
// issues a session ticket, and the calls that act for a player are matched against it, taking it
// from the request or else from the last log-in. Everything sits in one State without locking,
// which Create and Reset replace whole, so pointers and references into it must not be kept across
// them.
struct State {
  Service::Options options;
  std::vector<Service::Account> accounts;
  std::vector<std::string> calls;
  std::deque<std::function<void()>> pending;
  // The session ticket of each log-in, to its account's id.
  std::map<std::string, std::string> sessions;
  std::optional<AuthenticationContext> lastLogin;
  std::uint64_t nextPlayer = 1;
  std::uint64_t nextTicket = 1;
};

State& S() {
  static State state;
  return state;
}

// The result points into the accounts vector, so it is good only until NewAccount appends to it.
Service::Account* ByCustomId(const std::string& customId) {
  for (auto& account : S().accounts) {
    if (std::find(account.customIds.begin(), account.customIds.end(), customId) != account.customIds.end()) {
      return &account;
    }
  }
  return nullptr;
}

Service::Account* BySteamId(std::uint64_t steamId) {
  for (auto& account : S().accounts) {
    // An account without a Steam id compares unequal to every number, zero included.
    if (account.steamId == steamId) return &account;
  }
  return nullptr;
}

Service::Account& NewAccount() {
  Service::Account account;
  char id[32];
  // Sixteen upper-case hexadecimal digits with the counter added to a fixed base: the first
  // account gets 7A00000000000001, the second 7A00000000000002.
  std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(0x7A00000000000000ull + S().nextPlayer++));
  account.playFabId = id;
  S().accounts.push_back(std::move(account));
  return S().accounts.back();
}

template <class R>
void Answer(std::function<void(const R&)> onResult, R result) {
  // The result is fixed now, at the time of the call; changes to the account before delivery do
  // not show in it. An empty handler is accepted and skipped.
  S().pending.push_back([onResult = std::move(onResult), result = std::move(result)] {
    if (onResult) onResult(result);
  });
}

// Returns void so that a client method can queue the error and leave in one statement, as in
// "return Fail(...)".
void Fail(const ErrorCallback& onError, ErrorCode code, std::string message) {
  S().pending.push_back([onError, error = Error{code, std::move(message)}] {
    if (onError) onError(error);
  });
}

// The checks every call shares; false when it failed (the error is queued).
bool Usable(const ErrorCallback& onError) {
  if (!S().options.running) {
    Fail(onError, ErrorCode::ServiceUnavailable, "The service is not running");
    return false;
  }
  return true;
}

LoginResult LogIn(Service::Account& account, bool created, LoginResult::Method method) {
  LoginResult result;
  result.playFabId = account.playFabId;
  result.authenticationContext.playFabId = account.playFabId;
  // The counter makes each ticket distinct even for the same account, for example
  // 7A00000000000001-session-1 and then -session-2. Earlier tickets stay in the session map and
  // keep working.
  result.authenticationContext.sessionTicket = account.playFabId + "-session-" + std::to_string(S().nextTicket++);
  result.newlyCreated = created;
  result.method = method;
  S().sessions[result.authenticationContext.sessionTicket] = account.playFabId;
  S().lastLogin = result.authenticationContext;
  return result;
}

// The account a call acts for, or none (the error is queued).
Service::Account* Caller(const std::optional<AuthenticationContext>& context, const ErrorCallback& onError) {
  // A context in the request takes precedence; if it turns out to be bad, the call fails and does
  // not fall back on the last log-in.
  const std::optional<AuthenticationContext>& use = context ? context : S().lastLogin;
  if (use) {
    const auto it = S().sessions.find(use->sessionTicket);
    // Ticket and player id must belong together: a known ticket paired with another player's id is
    // refused.
    if (it != S().sessions.end() && it->second == use->playFabId) {
      for (auto& account : S().accounts) {
        if (account.playFabId == use->playFabId) return &account;
      }
    }
  }
  Fail(onError, ErrorCode::NotAuthenticated, "The player is not logged in");
  return nullptr;
}

}  // namespace

std::string& Settings::TitleId() {
  // This is the client's own setting. The log-in methods compare the title id in the request with
  // the one in the service's options and do not read this value.
  static std::string titleId = "TW01";
  return titleId;
}

void Client::LoginWithCustomID(const LoginWithCustomIdRequest& request, std::function<void(const LoginResult&)> onResult,
                               ErrorCallback onError) {
  // Recorded before any check, so refused calls appear in the log too.
  S().calls.push_back("LoginWithCustomID:" + request.customId);
  if (!Usable(onError)) return;
  if (request.titleId != S().options.titleId) return Fail(onError, ErrorCode::InvalidTitleId, "Unknown title id");
  if (request.customId.empty()) return Fail(onError, ErrorCode::InvalidParams, "The custom id is empty");
  Service::Account* account = ByCustomId(request.customId);
  bool created = false;
  if (account == nullptr) {
    if (!request.createAccount) return Fail(onError, ErrorCode::AccountNotFound, "No account has this custom id");
    // Appending may move the accounts, so no account pointer obtained earlier may be used past
    // this point.
    account = &NewAccount();
    account->customIds.push_back(request.customId);
    created = true;
  }
  // LogIn runs before the answer is queued, so the session and the last log-in exist at once: a
  // following call without a context is accepted even before this answer is delivered.
  Answer(std::move(onResult), LogIn(*account, created, LoginResult::Method::CustomId));
}

void Client::LoginWithSteam(const LoginWithSteamRequest& request, std::function<void(const LoginResult&)> onResult,
                            ErrorCallback onError) {
  S().calls.push_back("LoginWithSteam");
  if (!Usable(onError)) return;
  if (request.titleId != S().options.titleId) return Fail(onError, ErrorCode::InvalidTitleId, "Unknown title id");
  // With no checker configured, every ticket is refused.
  const auto steamId = S().options.checkSteamTicket ? S().options.checkSteamTicket(request.steamTicket) : std::nullopt;
  if (!steamId) return Fail(onError, ErrorCode::InvalidSteamTicket, "The Steam ticket was refused");
  Service::Account* account = BySteamId(*steamId);
  bool created = false;
  if (account == nullptr) {
    if (!request.createAccount) return Fail(onError, ErrorCode::AccountNotFound, "No account has this Steam id");
    account = &NewAccount();
    // Set before LogIn so that the next log-in with the same Steam id finds this account instead
    // of creating another.
    account->steamId = *steamId;
    created = true;
  }
  Answer(std::move(onResult), LogIn(*account, created, LoginResult::Method::Steam));
}

void Client::LinkCustomID(const LinkCustomIdRequest& request, std::function<void(const EmptyResult&)> onResult,
                          ErrorCallback onError) {
  S().calls.push_back("LinkCustomID:" + request.customId + (request.forceLink ? ":force" : ""));
  if (!Usable(onError)) return;
  Service::Account* caller = Caller(request.authenticationContext, onError);
  if (caller == nullptr) return;
  // An id the caller already holds is no conflict; the call then succeeds without changing
  // anything.
  if (Service::Account* holder = ByCustomId(request.customId); holder != nullptr && holder != caller) {
    if (!request.forceLink) {
      return Fail(onError, ErrorCode::LinkedAccountAlreadyClaimed, "The custom id belongs to another player");
    }
    auto& ids = holder->customIds;
    // The id is taken from its holder before the caller gets it, since ByCustomId answers the
    // first match and could otherwise still find the old holder. The holder's account remains,
    // perhaps with no custom id left.
    ids.erase(std::remove(ids.begin(), ids.end(), request.customId), ids.end());
  }
  if (std::find(caller->customIds.begin(), caller->customIds.end(), request.customId) == caller->customIds.end()) {
    caller->customIds.push_back(request.customId);
  }
  Answer(std::move(onResult), EmptyResult{});
}

void Client::LinkSteamAccount(const LinkSteamAccountRequest& request, std::function<void(const EmptyResult&)> onResult,
                              ErrorCallback onError) {
  S().calls.push_back(std::string("LinkSteamAccount") + (request.forceLink ? ":force" : ""));
  if (!Usable(onError)) return;
  Service::Account* caller = Caller(request.authenticationContext, onError);
  if (caller == nullptr) return;
  const auto steamId = S().options.checkSteamTicket ? S().options.checkSteamTicket(request.steamTicket) : std::nullopt;
  if (!steamId) return Fail(onError, ErrorCode::InvalidSteamTicket, "The Steam ticket was refused");
  if (Service::Account* holder = BySteamId(*steamId); holder != nullptr && holder != caller) {
    if (!request.forceLink) {
      return Fail(onError, ErrorCode::LinkedAccountAlreadyClaimed, "The Steam account belongs to another player");
    }
    // Clearing the holder first keeps a Steam id on one account at a time.
    holder->steamId.reset();
  }
  // An account has room for one Steam id, so a different one linked before is overwritten.
  caller->steamId = *steamId;
  Answer(std::move(onResult), EmptyResult{});
}

void Client::UpdateUserTitleDisplayName(const UpdateDisplayNameRequest& request,
                                        std::function<void(const EmptyResult&)> onResult, ErrorCallback onError) {
  S().calls.push_back("UpdateUserTitleDisplayName:" + request.displayName);
  if (!Usable(onError)) return;
  Service::Account* caller = Caller(request.authenticationContext, onError);
  if (caller == nullptr) return;
  // Checked after the caller, so an empty name from a player who is not logged in answers
  // NotAuthenticated.
  if (request.displayName.empty()) return Fail(onError, ErrorCode::InvalidParams, "The display name is empty");
  caller->displayName = request.displayName;
  Answer(std::move(onResult), EmptyResult{});
}

void Client::GetUserData(const GetUserDataRequest& request, std::function<void(const GetUserDataResult&)> onResult,
                         ErrorCallback onError) {
  S().calls.push_back("GetUserData");
  if (!Usable(onError)) return;
  Service::Account* caller = Caller(request.authenticationContext, onError);
  if (caller == nullptr) return;
  GetUserDataResult result;
  result.dataVersion = caller->dataVersion;
  for (const auto& [key, record] : caller->data) {
    // Requested keys that the account lacks are simply absent from the result; they raise no
    // error.
    if (request.keys.empty() || std::find(request.keys.begin(), request.keys.end(), key) != request.keys.end()) {
      result.data[key] = record;
    }
  }
  Answer(std::move(onResult), std::move(result));
}

void Client::UpdateUserData(const UpdateUserDataRequest& request,
                            std::function<void(const UpdateUserDataResult&)> onResult, ErrorCallback onError) {
  S().calls.push_back("UpdateUserData:" + std::to_string(request.data.size()));
  if (!Usable(onError)) return;
  Service::Account* caller = Caller(request.authenticationContext, onError);
  if (caller == nullptr) return;
  // The version rises once per request, even for an empty one. At version 4, an update with a="1"
  // and b="" moves to 5, stores a with version 5 and removes b; records it does not name keep
  // their older versions.
  ++caller->dataVersion;
  for (const auto& [key, value] : request.data) {
    if (value.empty()) {
      caller->data.erase(key);
    } else {
      caller->data[key] = UserDataRecord{value, caller->dataVersion};
    }
  }
  Answer(std::move(onResult), UpdateUserDataResult{caller->dataVersion});
}

void Client::DeliverCallbacks() {
  // Answers queued while these run wait for the next delivery.
  std::deque<std::function<void()>> due;
  // The queue is emptied before the loop because a callback may make new calls, and appending to
  // the deque being walked would invalidate its iterators.
  due.swap(S().pending);
  for (auto& answer : due) answer();
}

std::size_t Client::PendingCallbacks() { return S().pending.size(); }

void Service::Create(Options options) {
  // The player and ticket counters restart as well, so ids from before can come up again. The
  // client's title id setting is left as it is, unlike in Reset.
  S() = State();
  S().options = std::move(options);
}

bool Service::IsRunning() { return S().options.running; }

// The reference shows the live log, which grows with later calls.
const std::vector<std::string>& Service::Calls() { return S().calls; }

const std::vector<Service::Account>& Service::Accounts() { return S().accounts; }

const Service::Account* Service::FindByCustomId(const std::string& customId) { return ByCustomId(customId); }

void Service::Reset() {
  S() = State();
  Settings::TitleId() = "TW01";
}

}  // namespace playfab
