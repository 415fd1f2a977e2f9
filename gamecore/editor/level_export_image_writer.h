// LevelExportImageWriter: writes an exported layout's thumbnail beside its JSON file once the
// platform cloud has answered with the image's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gamecore {

class LevelExportImageWriter {
 public:
  std::string levelId;

  // Nothing for no bytes; otherwise the layout folder's image file gets them whole (a failed
  // write keeps the old file and warns).
  void WriteImage(const std::optional<std::vector<std::uint8_t>>& bytes) const;
};

}  // namespace gamecore
