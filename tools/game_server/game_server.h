// GameServer: the game's own HTTP service for accounts, results, play time and player texts.
// Every request is a POST of a JSON object whose members are checked exactly (a malformed
// body is 400 and stores nothing); an internal fault is 502. Passwords, tokens and tickets are
// never logged. Plain HTTP is served on loopback only; any other address needs a certificate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

#include "tools/game_server/game_server_store.h"

namespace tools {

class GameServer {
 public:
  // Answers the Steam id a ticket is valid for, or none.
  using SteamTicketChecker =
      std::function<std::optional<std::uint64_t>(const std::string& steamId, const std::string& ticket)>;

  struct Options {
    std::string dbPath;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port
    std::string certFile;
    std::string keyFile;
    bool allowLauncher = false;
    // Checks a Steam ticket for a Steam id; none (or no checker) refuses every ticket.
    SteamTicketChecker checkSteamTicket;
    // Seconds since the epoch; the system clock unless a test sets it.
    std::function<std::int64_t()> now;
  };

  static constexpr std::size_t kBodyCap = 64 * 1024;
  static constexpr std::size_t kTextCap = 4096;
  static constexpr std::size_t kNameCap = 64;
  static constexpr int kFailuresPerMinute = 5;
  static constexpr std::int64_t kTokenLifetimeSeconds = 30LL * 24 * 3600;

  // The check of the Steam stand-in's tickets kept in this folder (its web check).
  static SteamTicketChecker SteamTicketCheckOf(std::filesystem::path steamFolder);

  explicit GameServer(Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // The level id rule of layout names: 1 to 64 letters, digits, '_', '-' or '.', not starting
  // with '.'.
  static bool IsValidLevelId(const std::string& levelId);
  // Adds a shared level from its layout JSON and JPEG thumbnail files into the database; false
  // (with the reason in error) for an unreadable file, a layout without a valid id, or an image
  // that is not a JPEG.
  static bool AddLevel(const std::string& dbPath, const std::filesystem::path& layoutFile,
                       const std::filesystem::path& imageFile, std::string& error);
  // The same with the level's catalogue listing (the other form lists it for everybody, without
  // author or badge).
  static bool AddLevel(const std::string& dbPath, const std::filesystem::path& layoutFile,
                       const std::filesystem::path& imageFile, const GameServerStore::Listing& listing,
                       std::string& error);

  // Binds and serves on a thread; false (with the reason in error) when it cannot.
  bool Start(std::string& error);
  int Port() const { return port_; }
  void Stop();

 private:
  struct Reply {
    int status = 200;
    std::string body;
  };
  Reply Handle(const std::string& path, const std::string& body, const std::string& address);

  Options options_;
  std::unique_ptr<GameServerStore> store_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex failuresMutex_;
  // Times of recent failed sign-ins per name and per address.
  std::map<std::string, std::vector<std::int64_t>> failures_;

  friend struct GameServerHandlers;
};

}  // namespace tools
