// The game server's community catalogue: every shared level as one catalogue entry.
#pragma once

#include <cstddef>
#include <string>

namespace tools {

class GameServerStore;

class GameServerCatalogue {
 public:
  // A stored layout larger than this once unpacked is listed without title and description.
  static constexpr std::size_t kLayoutCap = 16u * 1024u * 1024u;

  // The answer text: {"entries":[...]} with the author's PlayFab id, the level id, the title and
  // description read from the layout and escaped, the author's display name as availability, the
  // source flag, the share order as order number, the badge and the grades' sum and count.
  static std::string AnswerText(GameServerStore& store);
  // The layout's title and description, empty when the bytes do not unpack to a layout object.
  static std::pair<std::string, std::string> TitleAndDescription(const std::string& gzipLayout);
};

}  // namespace tools
