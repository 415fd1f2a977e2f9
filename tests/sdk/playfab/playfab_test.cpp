// The back-end SDK stand-in: accounts, checked tickets, links, versioned data, errors and the
// frame-later answers.
#include "sdk/playfab/playfab.h"

#include <gtest/gtest.h>

namespace playfab {
namespace {

// Checks the account service by making client calls and looking at the answers that come back. A
// call only queues its answer, so a test has to run DeliverCallbacks before it reads anything a
// callback stored. The callbacks capture test locals by reference, so delivery must happen while
// those locals are still in scope. SetUp creates a new service and TearDown resets it, which lets
// tests reuse custom ids such as "1". LogInCustom joins the call and its delivery for tests that
// just need an account and its authentication context.
class PlayfabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Service::Options options;
    // One ticket text maps to a Steam id and any other gives nullopt, which the service turns into
    // InvalidSteamTicket.
    options.checkSteamTicket = [](const std::string& ticket) -> std::optional<std::uint64_t> {
      if (ticket == "good-ticket") return 76561197960287930ull;
      return std::nullopt;
    };
    Service::Create(options);
  }
  void TearDown() override { Service::Reset(); }

  // Delivery runs before the return, so got is already filled in. It also delivers answers still
  // pending from earlier calls. FAIL leaves only the lambda, so a refused login marks the test
  // failed and still returns a default LoginResult.
  LoginResult LogInCustom(const std::string& id, bool create = true) {
    LoginResult got;
    Client::LoginWithCustomID({Settings::TitleId(), create, id}, [&got](const LoginResult& r) { got = r; },
                              [](const Error& e) { FAIL() << e.message; });
    Client::DeliverCallbacks();
    return got;
  }
};

TEST_F(PlayfabTest, AnswersComeAtTheNextDeliveryInCallOrder) {
  std::vector<std::string> order;
  Client::LoginWithCustomID({Settings::TitleId(), true, "1"}, [&order](const LoginResult&) { order.push_back("a"); },
                            nullptr);
  // The create flag is false and id "2" is unknown, so this call must end in its error callback. A
  // null success callback is accepted.
  Client::LoginWithCustomID({Settings::TitleId(), false, "2"}, nullptr,
                            [&order](const Error& e) { order.push_back("b:" + e.message); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(Client::PendingCallbacks(), 2u);
  Client::DeliverCallbacks();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b:No account has this custom id"}));
}

TEST_F(PlayfabTest, CustomIdFindsTheSameAccountAndSteamTicketsAreChecked) {
  const auto first = LogInCustom("57");
  EXPECT_TRUE(first.newlyCreated);
  const auto again = LogInCustom("57");
  EXPECT_FALSE(again.newlyCreated);
  EXPECT_EQ(first.playFabId, again.playFabId);

  std::optional<Error> refused;
  // The create flag is set, yet a ticket that fails the check must not lead to a login.
  Client::LoginWithSteam({Settings::TitleId(), true, "forged"}, nullptr, [&refused](const Error& e) { refused = e; });
  Client::DeliverCallbacks();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ErrorCode::InvalidSteamTicket);

  std::optional<Error> badTitle;
  // Id "57" already has an account, so the wrong title id is the one reason left for a refusal.
  Client::LoginWithCustomID({"other", true, "57"}, nullptr, [&badTitle](const Error& e) { badTitle = e; });
  Client::DeliverCallbacks();
  ASSERT_TRUE(badTitle);
  EXPECT_EQ(badTitle->code, ErrorCode::InvalidTitleId);
}

TEST_F(PlayfabTest, AForcedLinkMovesTheIdAnUnforcedOneIsRefused) {
  const auto a = LogInCustom("1");
  const auto b = LogInCustom("2");
  std::optional<Error> refused;
  Client::LinkCustomID({b.authenticationContext, "1", false}, nullptr, [&refused](const Error& e) { refused = e; });
  Client::DeliverCallbacks();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ErrorCode::LinkedAccountAlreadyClaimed);
  // With both callbacks null the outcome is read from the service's own state below.
  Client::LinkCustomID({b.authenticationContext, "1", true}, nullptr, nullptr);
  Client::DeliverCallbacks();
  EXPECT_EQ(Service::FindByCustomId("1")->playFabId, b.playFabId);
  // The front account is a, the first one created; its single custom id has moved to b.
  EXPECT_TRUE(Service::Accounts().front().customIds.empty());

  bool linked = false;
  // Account a no longer has a custom id, but the context from its earlier login still authorises
  // calls.
  Client::LinkSteamAccount({a.authenticationContext, "good-ticket", true}, [&linked](const EmptyResult&) { linked = true; },
                           nullptr);
  Client::DeliverCallbacks();
  EXPECT_TRUE(linked);
  LoginResult viaSteam;
  // The create flag is false, so this login can succeed only through the link just made.
  Client::LoginWithSteam({Settings::TitleId(), false, "good-ticket"}, [&viaSteam](const LoginResult& r) { viaSteam = r; },
                         nullptr);
  Client::DeliverCallbacks();
  EXPECT_EQ(viaSteam.playFabId, a.playFabId);
  EXPECT_EQ(viaSteam.method, LoginResult::Method::Steam);
}

TEST_F(PlayfabTest, UserDataIsVersionedAndAnEmptyValueRemovesAKey) {
  const auto player = LogInCustom("9");
  std::uint32_t version = 0;
  Client::UpdateUserData({player.authenticationContext, {{"slot1", "text-a"}, {"slot2", "text-b"}}},
                         [&version](const UpdateUserDataResult& r) { version = r.dataVersion; }, nullptr);
  // Queued before the first update is delivered, so the two must apply in call order: version 1
  // stores both slots, version 2 drops slot2.
  Client::UpdateUserData({player.authenticationContext, {{"slot2", ""}}},
                         [&version](const UpdateUserDataResult& r) { version = r.dataVersion; }, nullptr);
  Client::DeliverCallbacks();
  // Both answers write the same variable, so it holds what the later one delivered.
  EXPECT_EQ(version, 2u);
  GetUserDataResult got;
  Client::GetUserData({player.authenticationContext, {}}, [&got](const GetUserDataResult& r) { got = r; }, nullptr);
  Client::DeliverCallbacks();
  EXPECT_EQ(got.dataVersion, 2u);
  ASSERT_EQ(got.data.size(), 1u);
  EXPECT_EQ(got.data["slot1"].value, "text-a");
  // An entry keeps the version of the update that last wrote it: slot1 stays at 1 while the data
  // as a whole is at 2.
  EXPECT_EQ(got.data["slot1"].lastUpdatedVersion, 1u);
}

TEST_F(PlayfabTest, WithoutALogInOrAServiceEveryCallFails) {
  std::vector<ErrorCode> errors;
  auto note = [&errors](const Error& e) { errors.push_back(e.code); };
  // This context was made up here and not returned by a login, hence NotAuthenticated.
  Client::UpdateUserTitleDisplayName({AuthenticationContext{"X", "forged"}, "name"}, nullptr, note);
  Client::DeliverCallbacks();
  Service::Options stopped;
  stopped.running = false;
  // Creating again replaces the running service, so the next call meets the stopped one.
  Service::Create(stopped);
  Client::LoginWithCustomID({Settings::TitleId(), true, "1"}, nullptr, note);
  Client::DeliverCallbacks();
  EXPECT_EQ(errors, (std::vector<ErrorCode>{ErrorCode::NotAuthenticated, ErrorCode::ServiceUnavailable}));
  // A call to a stopped service is still logged, while the display name call made before the
  // second Create is gone from the log.
  EXPECT_EQ(Service::Calls(), std::vector<std::string>{"LoginWithCustomID:1"});
  EXPECT_FALSE(Service::IsRunning());
}

}  // namespace
}  // namespace playfab
