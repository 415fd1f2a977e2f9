// One localized text on one UI Text.
#include "gamecore/hud/widgets/localized_string.h"

#include "engine/core/log.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/hud_names.h"

namespace gamecore {

std::set<std::string>& LocalizedString::ReportedKeys() {
  static std::set<std::string> keys;
  return keys;
}

void LocalizedString::Reset() { ReportedKeys().clear(); }

void LocalizedString::Set(std::string key, Args formatArgs, OptionalText prefix, OptionalText suffix) {
  Key = std::move(key);
  FormatArgs = std::move(formatArgs);
  Prefix = std::move(prefix);
  Suffix = std::move(suffix);
  Refresh();
}

void LocalizedString::Refresh() {
  if (!HasTarget()) return;
  OptionalText text = Resolve();
  if (engine::ui::Text* target = Target.Get()) target->SetText(std::move(*text));
}

LocalizedString::OptionalText LocalizedString::Resolve() const {
  if (Key.empty()) return std::nullopt;
  std::string text = Localization::Get(Key);
  if (FormatArgs) {
    try {
      text = CompositeFormat::Format(text, *FormatArgs);
    } catch (const FormatError& error) {
      // Built-in content: report the faulty text once and keep showing it as it stands, so
      // the element still follows language switches.
      if (ReportedKeys().insert(Key).second) {
        engine::Debug::LogError(std::string(hud_names::kMalformedFormat) + "'" + Key + "': " + error.what());
      }
    }
  }
  return Prefix.value_or("") + text + Suffix.value_or("");
}

}  // namespace gamecore
