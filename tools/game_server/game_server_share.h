// The game server's layout share: a player's layout taken into the shared-levels store, which
// the layout and thumbnail downloads serve.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

class GameServerStore;

inline constexpr const char* kSharePath = "/levels/share";
// A share body may carry a whole layout and its thumbnail.
inline constexpr std::size_t kShareBodyCap = 4 * 1024 * 1024;

struct ShareRequest {
  std::string title;
  std::string description;
  std::string levelId;
  std::string playerId;  // the sharing player's back-end id: the level's author
  std::vector<unsigned char> gzipLayout;  // kept as sent
  std::vector<unsigned char> thumbnail;   // JPEG bytes, or none
  std::int64_t source = 0;
  std::int64_t badge = 0;
};

// Reads the body's nine members (identity, title, description, levelId, playerId, layout,
// thumbnail, source, badge); throws std::invalid_argument for any other shape, a level id the
// layout naming rule refuses, a layout that is not gzip in Base64 or a thumbnail that is not a
// JPEG image in Base64.
ShareRequest ReadShareRequest(const nlohmann::json& body);

// Stores the level under its id with its author, source flag 1 and no badge: 200; 403 when the
// id is another author's level.
int StoreShare(GameServerStore& store, const ShareRequest& request);

}  // namespace tools
