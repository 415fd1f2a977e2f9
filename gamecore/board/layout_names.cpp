// LayoutNames: the level-id rule and the file names built from an id.
#include "gamecore/board/layout_names.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace gamecore {
namespace {

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// The id as it can be shown in a log line: printable ASCII only, cut after the length limit.
std::string Printable(std::string_view id) {
  std::string out;
  for (char c : id.substr(0, LayoutNames::kMaxIdLength + 1)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (id.size() > LayoutNames::kMaxIdLength + 1) out += "...";
  return out;
}

}  // namespace

std::filesystem::path LayoutNames::LayoutFolder() {
  return engine::Application::PersistentDataPath() / std::string(kLayoutFolderName);
}

bool LayoutNames::IsValidLevelId(std::string_view levelId) {
  if (levelId.empty() || levelId.size() > kMaxIdLength || levelId.front() == '.') return false;
  for (char c : levelId) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

std::optional<std::string> LayoutNames::NameFor(std::string_view levelId, LayoutFile file) {
  if (!IsValidLevelId(levelId)) {
    engine::Debug::LogWarning("Layout: no file name for the level id \"" + Printable(levelId) +
                              "\" (1 to 64 letters, digits, '_', '-' or '.', not starting with '.')");
    return std::nullopt;
  }
  std::string name(levelId);
  name += file == LayoutFile::Layout ? kLayoutExtension : kThumbnailExtension;
  return name;
}

}  // namespace gamecore
