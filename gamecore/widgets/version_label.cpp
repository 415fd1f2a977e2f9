// The version text.
#include "gamecore/widgets/version_label.h"

#include "engine/core/application.h"
#include "engine/core/scene_instance.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {
namespace {
// Builds the version text when a label wakes and keeps it apart from that label. Awake claims the
// shared instance, fills the format, stores the trimmed result and shows it through a second
// format: version V and build text B are stored as "V (B)" and shown as "vV (B)". The text stays
// readable through VersionText until Reset clears it.
std::string& StoredVersion() {
  static std::string text;
  return text;
}

// The format with every "{n}" replaced by the n-th argument.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out(format);
  std::size_t n = 0;
  for (std::string_view arg : args) {
    const std::string marker = "{" + std::to_string(n++) + "}";
    // The search resumes behind the inserted text, so an argument that contains its own marker is
    // not expanded without end.
    for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + arg.size())) {
      out.replace(at, marker.size(), arg);
    }
  }
  return out;
}

std::string Trim(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return "";
  // For " ab " the first non-space is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

VersionLabel* VersionLabel::Instance() { return engine::SceneInstance<VersionLabel>::Get(); }
const std::string& VersionLabel::VersionText() { return StoredVersion(); }

void VersionLabel::Reset() {
  engine::SceneInstance<VersionLabel>::Reset();
  StoredVersion().clear();
}

void VersionLabel::Awake() {
  engine::SceneInstance<VersionLabel>::Claim(this);
  const std::string build = BuildTextAsset != nullptr ? std::string(BuildTextAsset->Text()) : std::string();
  StoredVersion() = Trim(Fill(kVersionFormat, {engine::Application::Version(), build}));
  Text->SetText(Fill(kVersionLabelFormat, {StoredVersion()}));
}

}  // namespace gamecore
