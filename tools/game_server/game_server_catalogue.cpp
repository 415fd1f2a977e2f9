// The catalogue answer.
#include "tools/game_server/game_server_catalogue.h"

#include <nlohmann/json.hpp>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "tools/game_server/game_server_store.h"

namespace tools {
namespace {

using Json = nlohmann::json;

// The online text rule the game unescapes with.
std::string Escape(std::string text) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"'", "&apos;"}, {"\"", "&quot;"}}) {
    // Moving on by the length of the replacement skips the text just inserted: in "it's" the quote
    // at 2 becomes "&apos;" and the search resumes at 8, on the final s.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

// Answers none for a corrupt or truncated stream and for output above cap. The cap is tested after
// each piece of up to 4096 bytes, so a small input that expands enormously is dropped early
// instead of filling memory.
std::optional<std::string> Gunzip(const std::string& bytes, std::size_t cap) {
  z_stream stream{};
  // 15 is the largest window, and adding 16 makes zlib expect a gzip wrapper; raw deflate data is
  // refused.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buffer[4096];
  int rc = Z_OK;
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - stream.avail_out);
    if (out.size() > cap) {
      rc = Z_DATA_ERROR;
      break;
    }
    // Output space left over with no input remaining means a truncated stream. A buffer that came
    // out exactly full may have more output pending, so that case must go round again.
    if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the stream ended early
      break;
    }
  }
  inflateEnd(&stream);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string TextMember(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The store counts in 64 bits but the entry carries 32-bit numbers: 3000000000 becomes 2147483647
// instead of wrapping to a negative value.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::pair<std::string, std::string> GameServerCatalogue::TitleAndDescription(const std::string& gzipLayout) {
  const std::optional<std::string> text = Gunzip(gzipLayout, kLayoutCap);
  if (!text) return {};
  // With exceptions turned off, bad JSON yields a discarded value, which the object test below
  // turns into empty texts.
  const Json layout = Json::parse(*text, nullptr, false);
  if (!layout.is_object()) return {};
  return {TextMember(layout, "textKeyA"), TextMember(layout, "textKeyB")};
}

std::string GameServerCatalogue::AnswerText(GameServerStore& store) {
  Json entries = Json::array();
  // The store hands over a complete copy of the rows, so its lock is already released while the
  // layouts are unpacked and parsed here.
  for (const GameServerStore::CatalogueLevel& level : store.CatalogueLevels()) {
    const auto [title, description] =
        TitleAndDescription(std::string(level.gzipLayout.begin(), level.gzipLayout.end()));
    entries.push_back(Json{{"authorId", level.listing.author},
                           {"levelId", level.levelId},
                           {"title", Escape(title)},
                           {"description", Escape(description)},
                           {"availability", Escape(level.authorName)},
                           {"source", level.listing.sourceFlag},
                           {"order", Clamped(level.shareOrder)},
                           {"first", false},
                           {"badge", level.listing.badge},
                           {"ratingSum", Clamped(level.ratingSum)},
                           {"ratingCount", Clamped(level.ratingCount)},
                           {"extraA", 0},
                           {"extraB", 0}});
  }
  return Json{{"entries", entries}}.dump();
}

}  // namespace tools
