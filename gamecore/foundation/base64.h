// Standard Base64 (RFC 4648 alphabet, padded, no line breaks): the text form of the level slots,
// the ciphered texts and the layouts and thumbnails a share sends.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gamecore {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace gamecore
