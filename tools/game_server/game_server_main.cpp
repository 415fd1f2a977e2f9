// game_server --db FILE --listen HOST:PORT [--cert F --key F] [--steam-dir D] [--allow-launcher]
//           | --db FILE --revoke NAME
//           | --db FILE --add-level LAYOUT.json THUMBNAIL.jpg [--author PLAYFAB_ID] [--source N] [--badge]
// Without --steam-dir every Steam ticket is refused.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/game_server/game_server.h"
#include "tools/game_server/game_server_store.h"

namespace {

// The handler does nothing but set this flag, because little else may be done inside a signal
// handler; the shutdown itself runs in main.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Status 2 marks a wrong command line, while 1 marks an operation that failed.
int Usage() {
  std::fprintf(stderr,
               "usage: game_server --db FILE --listen HOST:PORT [--cert FILE --key FILE] [--steam-dir DIR]"
               " [--allow-launcher]\n"
               "       game_server --db FILE --revoke NAME\n"
               "       game_server --db FILE --add-level LAYOUT.json THUMBNAIL.jpg [--author PLAYFAB_ID] [--source N]"
               " [--badge]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tools::GameServer::Options options;
  std::string listen;
  std::string revoke;
  // Kept apart from the name so that --revoke with an empty name still selects the revoke mode
  // instead of falling through to serving.
  bool revoking = false;
  std::string addLayout;
  std::string addImage;
  tools::GameServerStore::Listing listing;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read a value as an
    // option. It answers false when the command line ends first.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--db") {
      if (!value(options.dbPath)) return Usage();
    } else if (arg == "--listen") {
      if (!value(listen)) return Usage();
    } else if (arg == "--cert") {
      if (!value(options.certFile)) return Usage();
    } else if (arg == "--key") {
      if (!value(options.keyFile)) return Usage();
    } else if (arg == "--steam-dir") {
      std::string folder;
      if (!value(folder)) return Usage();
      options.checkSteamTicket = tools::GameServer::SteamTicketCheckOf(folder);
    } else if (arg == "--allow-launcher") {
      options.allowLauncher = true;
    } else if (arg == "--add-level") {
      // Two values are consumed in order, layout first; the short-circuit leaves the image unread
      // when the layout is missing.
      if (!value(addLayout) || !value(addImage)) return Usage();
    } else if (arg == "--author") {
      if (!value(listing.author)) return Usage();
    } else if (arg == "--source") {
      std::string source;
      if (!value(source)) return Usage();
      try {
        listing.sourceFlag = std::stoi(source);
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (arg == "--badge") {
      listing.badge = true;
    } else if (arg == "--revoke") {
      if (!value(revoke)) return Usage();
      revoking = true;
    } else {
      return Usage();
    }
  }
  if (options.dbPath.empty()) return Usage();
  // The modes are tried in a fixed order: adding a level comes before revoking, and both come
  // before serving, so --listen has no effect beside either of them.
  if (!addLayout.empty()) {
    std::string error;
    if (!tools::GameServer::AddLevel(options.dbPath, addLayout, addImage, listing, error)) {
      std::fprintf(stderr, "game_server: %s\n", error.c_str());
      return 1;
    }
    std::printf("level added\n");
    return 0;
  }
  if (revoking) {
    try {
      // Opening the store creates missing tables, so revoking on a new database reports 0 tokens.
      // An open or SQL failure arrives as an exception and ends with status 1.
      tools::GameServerStore store(options.dbPath);
      std::printf("revoked %d token(s)\n", store.RevokeTokens(revoke));
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "game_server: %s\n", e.what());
      return 1;
    }
  }
  const auto colon = listen.rfind(':');
  if (colon == std::string::npos) return Usage();
  options.host = listen.substr(0, colon);
  try {
    options.port = std::stoi(listen.substr(colon + 1));
  } catch (const std::exception&) {
    return Usage();
  }
  tools::GameServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "game_server: %s\n", error.c_str());
    return 1;
  }
  // The port is asked of the server, since with port 0 the number is known only after binding.
  std::printf("listening on %s:%d\n", options.host.c_str(), server.Port());
  // Output to a pipe or file is buffered in blocks, so without the flush a waiting parent process
  // would not see the line while the server runs.
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopRequested) pause();
  server.Stop();
  return 0;
}
