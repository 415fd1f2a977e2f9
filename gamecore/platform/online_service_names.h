// Fixed texts of the online services: localisation keys, game-server paths and log lines.
#pragma once

namespace gamecore::online_names {

// Connection-lost message.
inline constexpr const char* kConnectionLostTitleKey = "online_connection_lost_title";
inline constexpr const char* kConnectionLostTextKey = "online_connection_lost_text";

// Achievement pop-up: one title for all, the description key made from the id's name.
inline constexpr const char* kAchievementPopupTitleKey = "achievement_unlocked_title";
inline constexpr const char* kAchievementDescriptionKeyTemplate = "achievement_{0}_description";

// Play-time reports.
inline constexpr const char* kReportPath = "/playtime/report";
inline constexpr const char* kReportQuitLogLine = "SessionReporter: last report sent, quitting";

// The game server's base address when no flag or test sets another.
inline constexpr const char* kDefaultServerBase = "https://server.tarnwell.invalid";
// Logged when a request is held back because it would travel in the clear.
inline constexpr const char* kInsecureBaseWarning =
    "GameServerAddress: plain http is only used on loopback; request not sent to ";

}  // namespace gamecore::online_names

namespace gamecore::online_names {

// Game-server paths of the account client.
inline constexpr const char* kSignInPath = "/account/signin";
inline constexpr const char* kAccountPath = "/account";
inline constexpr const char* kCustomIdPath = "/account/customid";
inline constexpr const char* kLinkPath = "/account/link";
inline constexpr const char* kUnlinkPath = "/account/unlink";
// Member of the sign-in and registration answers that carries the sign-in token.
inline constexpr const char* kTokenMember = "token";
// The one member of the custom-id answer.
inline constexpr const char* kCustomIdMember = "customId";
// Text of the opt-in part when the player opted in.
inline constexpr const char* kOptInText = "yes";

// Stored account values in the settings document.
inline constexpr const char* kAccountSection = "Account";
inline constexpr const char* kAccountNameKey = "Name";
// Written by older versions (an enciphered password); now only ever written empty.
inline constexpr const char* kPasswordKey = "Password";
inline constexpr const char* kTokenKey = "Token";

// Between the parts of a result text.
inline constexpr const char* kResultSeparator = " | ";
inline constexpr const char* kUnexpectedResultPrefix = "AccountService: unexpected answer: ";
inline constexpr const char* kLinkBusyLog = "AccountService: the Steam link was already asked for";
inline constexpr const char* kUnlinkBusyLog = "AccountService: the Steam unlink was already asked for";
inline constexpr const char* kNameNotStored =
    "AccountService: the account name cannot be stored; it is not remembered after this run";
inline constexpr const char* kLegacyPasswordUnreadable = "AccountService: the stored password could not be read";

// Messages of the account results.
inline constexpr const char* kRequestDoneKey = "account_request_done";
inline constexpr const char* kResult2Key = "account_result_not_found";
inline constexpr const char* kResult3Key = "account_result_name_taken";
inline constexpr const char* kResult4Key = "account_result_too_many_tries";
inline constexpr const char* kResult5Key = "input_invalid_email";  // shared with the e-mail check
inline constexpr const char* kResult6Key = "account_result_missing_field";
inline constexpr const char* kResult7RequestKey = "account_result_7_request";
inline constexpr const char* kResult7Key = "account_result_7";
inline constexpr const char* kResult8Key = "account_result_server_fault";
inline constexpr const char* kDefaultDisplayNameKey = "account_default_name";

}  // namespace gamecore::online_names

namespace gamecore::online_names {

// The back-end session's failure message and its two follow-up requests.
inline constexpr const char* kLoginFailedTitleKey = "online_login_failed_title";
inline constexpr const char* kLoginFailedTextKey = "online_login_failed_text";
inline constexpr const char* kSessionStartedPath = "/session/started";
inline constexpr const char* kSessionPlayerPath = "/session/player";

}  // namespace gamecore::online_names

namespace gamecore::online_names {

// Leaderboard requests and the fetch answer.
inline constexpr const char* kSubmitPath = "/results/submit";
inline constexpr const char* kFetchPath = "/results/fetch";
// A fetch answer holds its rows only when it has this text.
inline constexpr const char* kFetchMarker = "\"rows\"";
inline constexpr const char* kRowsMember = "rows";

}  // namespace gamecore::online_names
