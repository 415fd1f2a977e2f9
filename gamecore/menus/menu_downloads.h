// MenuDownloads: the title menu's requests to the game server for community levels (thumbnail
// and layout), their bodies, and the checked decoding of their answers. Every answer comes from
// outside: sizes are capped before anything is decoded, and a broken answer is a warning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace gamecore {

class MenuDownloads {
 public:
  static constexpr const char* kThumbnailPath = "/levels/thumbnail";
  static constexpr const char* kLayoutPath = "/levels/layout";
  static constexpr const char* kLevelIdMember = "levelId";
  // Answers over this are refused unread.
  static constexpr std::size_t kMaxAnswerBytes = 4u * 1024u * 1024u;
  // Images wider or taller than this are refused.
  static constexpr int kMaxImageSide = 4096;

  // The level body both downloads send.
  static std::string LevelBody(const std::string& levelId);
  // The image bytes of a thumbnail answer, or none with a warning.
  static std::optional<std::vector<std::uint8_t>> DecodeThumbnail(const std::string& answer, const std::string& levelId);
  // The layout text of a layout answer, or none with a warning.
  static std::optional<std::string> DecodeLayout(const std::string& answer, const std::string& levelId);
  // Standard Base64 (padding optional); none for any other character.
  static std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text);
  // The size of a JPEG image, or none when the bytes do not decode as one.
  static std::optional<engine::Vector2> ImageSize(const std::vector<std::uint8_t>& bytes);
};

}  // namespace gamecore
