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
