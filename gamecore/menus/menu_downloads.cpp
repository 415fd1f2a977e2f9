// Community-level downloads: bodies and checked answers.
#include "gamecore/menus/menu_downloads.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"
#include "gamecore/core/level_store.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/platform/game_server_body.h"

namespace gamecore {
namespace {

// Turns a server answer into either JPEG bytes or layout text, and builds the request body.
// DecodeThumbnail and DecodeLayout pass an answer through the same gates in order: length, JSON,
// empty member, Base64, then a check of the content, which is ImageSize for pictures and the
// layout cap for layouts. A failed gate yields none, with the reason logged here except for an
// empty member. No state is kept between calls.
void Warn(const std::string& what, const std::string& levelId, const std::string& why) {
  engine::Debug::LogWarning("MenuDownloads: the " + what + " of '" + levelId + "' was refused: " + why);
}

// Gives -1 for '=' as well as for line breaks and spaces, so DecodeBase64 has to pick out padding
// before it asks.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The manager must stay the first member: libjpeg hands OnJpegError a pointer to it, which is cast
// back to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler ends the process; this one jumps back into ImageSize. It must not
// return, and no object with a destructor may come alive between the setjmp and a failing libjpeg
// call, since longjmp skips destructors.
void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

void NoJpegMessage(j_common_ptr) {}

}  // namespace

std::string MenuDownloads::LevelBody(const std::string& levelId) {
  return GameServerBody().Text(kLevelIdMember, levelId).Encode();
}

std::optional<std::vector<std::uint8_t>> MenuDownloads::DecodeBase64(const std::string& text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0) return std::nullopt;
    const int value = Base64Value(c);
    if (value < 0) return std::nullopt;
    // Each character adds 6 bits and a byte leaves once 8 are waiting. "TWFu" gives 19, 22, 5, 46:
    // the waiting bits go 6, 12 to 4, 10 to 2, 8 to 0, so three bytes come out, the first being
    // 77. Bits shifted off the top were already written.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
    }
  }
  // A rest of 2 or 4 bits is normal for a final group of three or two characters. A rest of 6
  // means a lone last character, which cannot make a byte.
  if (padding > 2 || bits >= 6) return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> MenuDownloads::DecodeThumbnail(const std::string& answer,
                                                                       const std::string& levelId) {
  if (answer.size() > kMaxAnswerBytes) {
    Warn("thumbnail", levelId, "the answer is larger than 4 MiB");
    return std::nullopt;
  }
  LevelButton::ThumbnailAnswer parsed;
  try {
    parsed = engine::JsonUtility::FromJson<LevelButton::ThumbnailAnswer>(answer);
  } catch (const std::exception& error) {
    Warn("thumbnail", levelId, error.what());
    return std::nullopt;
  }
  // An answer without an image is no error, so it gives none silently.
  if (parsed.image.empty()) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(parsed.image);
  if (!bytes) {
    Warn("thumbnail", levelId, "the image is not Base64");
    return std::nullopt;
  }
  const std::optional<engine::Vector2> size = ImageSize(*bytes);
  if (!size) {
    Warn("thumbnail", levelId, "the image is not a JPEG image");
    return std::nullopt;
  }
  if (size->x > kMaxImageSide || size->y > kMaxImageSide) {
    Warn("thumbnail", levelId, "the image is larger than 4096 x 4096");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> MenuDownloads::DecodeLayout(const std::string& answer, const std::string& levelId) {
  if (answer.size() > kMaxAnswerBytes) {
    Warn("layout", levelId, "the answer is larger than 4 MiB");
    return std::nullopt;
  }
  LevelDetailsPanel::DownloadAnswer parsed;
  try {
    parsed = engine::JsonUtility::FromJson<LevelDetailsPanel::DownloadAnswer>(answer);
  } catch (const std::exception& error) {
    Warn("layout", levelId, error.what());
    return std::nullopt;
  }
  if (parsed.data.empty()) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(parsed.data);
  if (!bytes) {
    Warn("layout", levelId, "the data is not Base64");
    return std::nullopt;
  }
  if (parsed.compressed == 0) {
    if (bytes->size() > LevelStore::kMaxJsonBytes) {
      Warn("layout", levelId, "the layout is larger than the layout cap");
      return std::nullopt;
    }
    // Uncompressed data is checked against the cap above; compressed data gets the same cap inside
    // Decompress, because its final size is unknown until it is unpacked.
    return std::string(bytes->begin(), bytes->end());
  }
  try {
    return LevelStore::Decompress(*bytes, LevelStore::kMaxJsonBytes);
  } catch (const std::exception& error) {
    Warn("layout", levelId, error.what());
    return std::nullopt;
  }
}

std::optional<engine::Vector2> MenuDownloads::ImageSize(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &OnJpegError;
  error.manager.output_message = &NoJpegMessage;
  // Set before jpeg_create_decompress, as that call can fail too. The zeroed info keeps the
  // destroy call harmless even then.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  // Only the header is read, so an oversized picture is measured without allocating its pixels.
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  const engine::Vector2 size(static_cast<float>(info.image_width), static_cast<float>(info.image_height));
  jpeg_destroy_decompress(&info);
  return size;
}

}  // namespace gamecore
