// Local stand-in of the online back-end's client SDK: player accounts found by custom id or by
// a checked Steam ticket, links that a forced link moves from one account to another, a
// display name, versioned user data, and errors that carry a message. Calls go out at once and
// answer through their callbacks a frame later, when the host calls Client::DeliverCallbacks.
// A service created "not running" answers every call with an error. Every call is recorded.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace playfab {

enum class ErrorCode {
  ServiceUnavailable = 1,
  InvalidTitleId,
  AccountNotFound,
  InvalidSteamTicket,
  NotAuthenticated,
  LinkedAccountAlreadyClaimed,
  InvalidParams,
};

struct Error {
  ErrorCode code = ErrorCode::ServiceUnavailable;
  std::string message;
};

// What a log-in hands back; later calls of that player carry it.
struct AuthenticationContext {
  std::string playFabId;
  std::string sessionTicket;
};

struct LoginResult {
  std::string playFabId;
  AuthenticationContext authenticationContext;
  bool newlyCreated = false;
  // Which request this answers.
  enum class Method { CustomId, Steam } method = Method::CustomId;
};

struct LoginWithCustomIdRequest {
  std::string titleId;
  bool createAccount = false;
  std::string customId;
};

struct LoginWithSteamRequest {
  std::string titleId;
  bool createAccount = false;
  std::string steamTicket;
};

struct LinkCustomIdRequest {
  std::optional<AuthenticationContext> authenticationContext;  // none: the last log-in's
  std::string customId;
  bool forceLink = false;
};

struct LinkSteamAccountRequest {
  std::optional<AuthenticationContext> authenticationContext;
  std::string steamTicket;
  bool forceLink = false;
};

struct UpdateDisplayNameRequest {
  std::optional<AuthenticationContext> authenticationContext;
  std::string displayName;
};

struct UserDataRecord {
  std::string value;
  std::uint32_t lastUpdatedVersion = 0;
};

struct GetUserDataRequest {
  std::optional<AuthenticationContext> authenticationContext;
  std::vector<std::string> keys;  // empty: every key
};

struct GetUserDataResult {
  std::map<std::string, UserDataRecord> data;
  std::uint32_t dataVersion = 0;
};

struct UpdateUserDataRequest {
  std::optional<AuthenticationContext> authenticationContext;
  std::map<std::string, std::string> data;  // an empty value removes the key
};

struct UpdateUserDataResult {
  std::uint32_t dataVersion = 0;
};

struct EmptyResult {};

using ErrorCallback = std::function<void(const Error&)>;

// The SDK's static settings.
struct Settings {
  static std::string& TitleId();
};

class Client {
 public:
  static void LoginWithCustomID(const LoginWithCustomIdRequest& request, std::function<void(const LoginResult&)> onResult,
                                ErrorCallback onError);
  static void LoginWithSteam(const LoginWithSteamRequest& request, std::function<void(const LoginResult&)> onResult,
                             ErrorCallback onError);
  static void LinkCustomID(const LinkCustomIdRequest& request, std::function<void(const EmptyResult&)> onResult,
                           ErrorCallback onError);
  static void LinkSteamAccount(const LinkSteamAccountRequest& request,
                               std::function<void(const EmptyResult&)> onResult, ErrorCallback onError);
  static void UpdateUserTitleDisplayName(const UpdateDisplayNameRequest& request,
                                         std::function<void(const EmptyResult&)> onResult, ErrorCallback onError);
  static void GetUserData(const GetUserDataRequest& request, std::function<void(const GetUserDataResult&)> onResult,
                          ErrorCallback onError);
  static void UpdateUserData(const UpdateUserDataRequest& request,
                             std::function<void(const UpdateUserDataResult&)> onResult, ErrorCallback onError);
  // Runs the answers of calls made before this delivery began, in call order.
  static void DeliverCallbacks();
  static std::size_t PendingCallbacks();
};

// The simulated service behind the client.
class Service {
 public:
  struct Options {
    bool running = true;
    std::string titleId = "TW01";
    // Checks a Steam ticket and answers its Steam id, or none for a forged one.
    std::function<std::optional<std::uint64_t>(const std::string& ticket)> checkSteamTicket;
  };

  struct Account {
    std::string playFabId;
    std::vector<std::string> customIds;
    std::optional<std::uint64_t> steamId;
    std::string displayName;
    std::map<std::string, UserDataRecord> data;
    std::uint32_t dataVersion = 0;
  };

  // Replaces the service (and forgets every account, pending answer and recorded call).
  static void Create(Options options);
  static bool IsRunning();
  // Every call as "Operation:argument", in call order.
  static const std::vector<std::string>& Calls();
  static const std::vector<Account>& Accounts();
  static const Account* FindByCustomId(const std::string& customId);
  static void Reset();
};

}  // namespace playfab
