// The export's thumbnail write.
#include "gamecore/editor/level_export_image_writer.h"

#include <string_view>

#include "engine/core/log.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/foundation/atomic_file.h"

namespace gamecore {

// Writes the image bytes under the thumbnail name for levelId, does nothing without bytes or a
// name, and turns a std::exception from the write into a warning.
void LevelExportImageWriter::WriteImage(const std::optional<std::vector<std::uint8_t>>& bytes) const {
  if (!bytes.has_value()) return;
  const auto name = LayoutNames::NameFor(levelId, LayoutFile::Thumbnail);
  if (!name) return;
  const std::filesystem::path path = LayoutNames::LayoutFolder() / *name;
  try {
    // A present but empty vector is still written, as zero bytes; only a missing value is skipped.
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Level export: " + path.string() + " was not written: " + e.what());
  }
}

}  // namespace gamecore
