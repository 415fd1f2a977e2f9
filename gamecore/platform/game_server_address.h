// GameServerAddress: where the game server lives. A build setting the tests and the player's
// flag replace. Requests carry account names, passwords and tickets, so a plain http:// base is
// only used on the loopback interface; any other plain address sends nothing.
#pragma once

#include <string>

namespace gamecore {

class GameServerAddress {
 public:
  // Empty: there is no game server, and requests are answer-less without being tried.
  static const std::string& Base();
  static void SetBase(std::string base);
  // Base() + path.
  static std::string Url(const std::string& path);
  // True for https:// and for http:// on 127.0.0.1, ::1 or localhost. Otherwise logs a warning
  // and answers false: the caller then acts as on a request without an answer (code 0).
  static bool MaySend(const std::string& url);
  static void Reset();
};

}  // namespace gamecore
