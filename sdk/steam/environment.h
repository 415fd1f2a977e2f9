// What the Steam stand-in's next client is: the mode chosen at creation, the user and the
// folder its shared state lives in. The host (the player, a test) configures it before the
// game starts the client.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace steam {

class Client;

enum class Mode {
  LibraryMissing,  // starting the client raises a load failure
  NotRunning,      // starting the client fails
  Running,         // a client with a user
};

struct Options {
  Mode mode = Mode::NotRunning;
  // Shared state of every client: users' achievements, statistics and cloud files,
  // leaderboards, lobbies and the ticket key.
  std::filesystem::path folder;
  std::uint64_t steamId = 76561198000000001ULL;
  std::string personaName = "Player";  // UTF-8
  bool steamDeck = false;
  // The dispatch (RunCallbacks call, counted from 1) from which the user is logged on;
  // 0: at once; negative: never.
  int logOnAtDispatch = 0;
  // GetAuthSessionTicket answers none when false.
  bool issuesTickets = true;
  std::chrono::seconds ticketLifetime{3600};
  // The application's achievements, in Steam's order.
  std::vector<std::string> achievementNames;
  // Leaderboards that exist for the application (created in the folder when missing).
  std::vector<std::string> leaderboards;
};

class Environment {
 public:
  // What the next Client::Init creates.
  static void Configure(Options options);
  static Options Current();
  // The client Client::Init made last (none before the first).
  static std::shared_ptr<Client> LastClient();
  // Back to the default: Steam not running.
  static void Reset();

 private:
  friend class Client;
  static void SetLastClient(std::shared_ptr<Client> client);
};

}  // namespace steam
