// The layout share: the request's members read and checked, then stored under the level id.
#include "tools/game_server/game_server_share.h"

#include <stdexcept>

#include "tools/game_server/game_server.h"
#include "tools/game_server/game_server_store.h"

namespace tools {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kShortTextCap = GameServer::kTextCap;
constexpr const char* kMembers[] = {"identity", "title",     "description", "levelId", "playerId",
                                    "layout",   "thumbnail", "source",      "badge"};

// The result refers into body, so it is valid only while body lives and stays unchanged. The cap
// counts bytes, not characters.
const std::string& TextMember(const Json& body, const char* name, std::size_t cap) {
  const Json& value = body.at(name);
  if (!value.is_string()) throw std::invalid_argument(name);
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() > cap) throw std::invalid_argument(name);
  return text;
}

// Answers the 6-bit value of a Base64 character, or -1 for one outside the alphabet, which
// includes '='.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard Base64 with padding; throws for anything else.
std::vector<unsigned char> DecodeBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("base64 length");
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int sextets[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<std::size_t>(k)];
      // Padding is accepted only as the last one or two characters of the whole text. Elsewhere
      // '=' falls through to the checks below and is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        sextets[k] = 0;
        ++padding;
        continue;
      }
      // Once padding has begun nothing else may follow, so "AA=A" fails here.
      if (padding > 0) throw std::invalid_argument("base64 padding");
      sextets[k] = SextetOf(c);
      if (sextets[k] < 0) throw std::invalid_argument("base64 character");
    }
    // Four sextets form 24 bits, and each '=' drops one byte from the end. "TWE=" has sextets 19,
    // 22, 4 and 0, giving 0x4D6100 with one padding, so the bytes 4D 61 come out.
    const unsigned n = (unsigned(sextets[0]) << 18) | (unsigned(sextets[1]) << 12) | (unsigned(sextets[2]) << 6) |
                       unsigned(sextets[3]);
    out.push_back(static_cast<unsigned char>(n >> 16));
    if (padding < 2) out.push_back(static_cast<unsigned char>(n >> 8));
    if (padding < 1) out.push_back(static_cast<unsigned char>(n));
  }
  return out;
}

}  // namespace

ShareRequest ReadShareRequest(const Json& body) {
  // Object keys are unique, so an equal count together with the presence of every listed name
  // proves there are no extra members.
  if (!body.is_object() || body.size() != std::size(kMembers)) throw std::invalid_argument("members");
  for (const char* name : kMembers) {
    if (!body.contains(name)) throw std::invalid_argument(name);
  }
  if (!body.at("identity").is_object()) throw std::invalid_argument("identity");
  for (const char* name : {"source", "badge"}) {
    if (!body.at(name).is_number_integer()) throw std::invalid_argument(name);
  }
  ShareRequest request;
  // Title and description are checked here, but StoreShare does not write them; the catalogue
  // reads its texts from the layout itself.
  request.title = TextMember(body, "title", kShortTextCap);
  request.description = TextMember(body, "description", kShortTextCap);
  request.levelId = TextMember(body, "levelId", kShortTextCap);
  request.playerId = TextMember(body, "playerId", kShortTextCap);
  if (!GameServer::IsValidLevelId(request.levelId)) throw std::invalid_argument("level id");
  if (request.playerId.empty()) throw std::invalid_argument("player id");
  // The cap applies to the Base64 text, so 4 MiB of text gives at most 3 MiB of bytes.
  request.gzipLayout = DecodeBase64(TextMember(body, "layout", kShareBodyCap));
  // A gzip file has a 10-byte header and an 8-byte trailer, hence 18, and begins with 1F 8B. Only
  // this shape is checked; the data is not unpacked here.
  if (request.gzipLayout.size() < 18 || request.gzipLayout[0] != 0x1F || request.gzipLayout[1] != 0x8B) {
    throw std::invalid_argument("layout");
  }
  request.thumbnail = DecodeBase64(TextMember(body, "thumbnail", kShareBodyCap));
  // An empty thumbnail is allowed and means none; otherwise the bytes must begin with the JPEG
  // marker FF D8.
  if (!request.thumbnail.empty() &&
      (request.thumbnail.size() < 3 || request.thumbnail[0] != 0xFF || request.thumbnail[1] != 0xD8)) {
    throw std::invalid_argument("thumbnail");
  }
  request.source = body.at("source").get<std::int64_t>();
  request.badge = body.at("badge").get<std::int64_t>();
  return request;
}

int StoreShare(GameServerStore& store, const ShareRequest& request) {
  // Without a listing row there is no author to compare, so the share goes ahead. A row with an
  // empty author leads to 403, because ReadShareRequest refuses an empty player id. The same
  // author sharing again replaces the level.
  const std::optional<std::string> author = store.SharedLevelAuthor(request.levelId);
  if (author && *author != request.playerId) return 403;
  // Every shared level is a community level without a badge, whatever the request says.
  store.StoreShare(request.levelId, {request.gzipLayout, request.thumbnail},
                   {request.playerId, 1, false});
  return 200;
}

}  // namespace tools
