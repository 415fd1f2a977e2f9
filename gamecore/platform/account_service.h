// AccountService: the client of the game's account server. Signs the player in with the typed
// (or remembered) game account, registers accounts, sends the request page's one field, fetches
// the custom id of the back-end log-in, maps every answer to a result with a fixed reaction,
// and builds the identity the other game-server requests carry.
//
// The password is never stored: a successful sign-in or registration answers with a revocable
// token, which is kept under the token key and stands in for the password from then on. A
// password an older version stored (enciphered under the name beside it) is read once, used by
// the next answered sign-in and then erased, from the local file too. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "gamecore/platform/account_menu_page.h"
#include "gamecore/platform/game_server_body.h"

namespace gamecore {

struct GameServerAnswer;

enum class ServerResult : std::int32_t {
  Unexpected = 0,
  Success = 1,
  NotFound = 2,
  NameTaken = 3,
  TooManyTries = 4,
  InvalidContact = 5,
  MissingField = 6,
  Result7 = 7,
  ServerFault = 8,
  NoAnswer = 9,
};

// Which identity the server signed in.
enum class IdentityKind : std::int32_t { GameAccount = 0, Launcher = 1, Steam = 2 };

class AccountService : public engine::Component {
 public:
  // Sent in every identity and platform body.
  static constexpr std::int32_t ClientNumber = 16;
  // The protocol version sent after ClientNumber.
  static constexpr std::int32_t ProtocolVersion = 5;

  static AccountService* Instance();

  engine::Ref<AccountMenuPage> AccountMenu;
  engine::Event<> SignedInEvent;
  engine::Event<> SignedOutEvent;
  bool SignedIn = false;
  std::string AccountName;
  // The typed password, or the sign-in token once the server gave one.
  std::string Password;
  std::string PasswordConfirmation;
  std::string ContactText;
  bool OptIn = false;
  std::string RequestText;
  std::int32_t CustomId = -1;
  gamecore::IdentityKind IdentityKind = gamecore::IdentityKind::GameAccount;

  void SignIn();
  void SignInQuietly();
  engine::Coroutine RefreshRoutine(bool report);
  void Register();
  engine::Coroutine RegisterRoutine();
  void SendFieldRequest();
  engine::Coroutine FieldRequestRoutine();
  void SignOut();

  virtual void HandleResult(ServerResult result, const std::string& resultText);
  static ServerResult MapStatus(std::int64_t responseCode);
  static std::string BuildIdentity();
  // The identity as a body, for requests that nest it.
  static GameServerBody BuildIdentityBody();
  std::string GetDisplayName() const;
  std::int32_t GetCustomId() const { return CustomId; }
  bool HasPlatformLink() const { return IdentityKind != gamecore::IdentityKind::GameAccount; }
  static bool IsPlatformSignedIn();

  engine::Coroutine AfterSignInRoutine();
  engine::Coroutine FetchCustomIdRoutine();

  static void Reset();

 protected:
  void Awake() override;  // LoadStoredAccount
  void Start() override;  // RegisterOnReady
  void OnDestroy() override;

 private:
  void LoadStoredAccount();
  void RegisterOnReady();
  // The token of a 200 sign-in or registration answer, when it has one.
  static std::optional<std::string> TokenOf(const std::string& answerText);
  static std::string ResultText(const GameServerAnswer& answer);
  // Erases a password an older version stored, in the document and in the local file.
  void EraseLegacyPassword();
  void ShowResultMessage(const char* key);

  engine::Subscription readySubscription_;
  // The answer text of the last account sign-in or registration, read for its token.
  std::string lastAnswerText_;
  // Password holds an older version's stored password, still to be erased.
  bool legacyPassword_ = false;
};

}  // namespace gamecore
