// One localized text on one UI Text: a key, optional format arguments, prefix and suffix.
//
// The shown text is Prefix + Localization::Get(Key), formatted with FormatArgs when they are
// given + Suffix. A table text that is not a valid format for its arguments is shown
// unformatted, with one error per key.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/hud/widgets/named_entry.h"

namespace gamecore {

class LocalizedString : public NamedEntry {
 public:
  using Args = std::optional<std::vector<FormatArg>>;
  using OptionalText = std::optional<std::string>;

  // Name inside a slot list; only the name lookups read it.
  OptionalText Name;
  // Receives the composed text; may be missing or destroyed.
  engine::Ref<engine::ui::Text> Target;
  // Empty: nothing to show.
  std::string Key;
  // Missing: the table text is used as it stands, braces included.
  Args FormatArgs;
  OptionalText Prefix;
  OptionalText Suffix;

  const OptionalText& GetName() const override { return Name; }
  void SetName(OptionalText name) override { Name = std::move(name); }

  // Replaces all four values (a call with only a key clears the others), then Refresh.
  void Set(std::string key, Args formatArgs = std::nullopt, OptionalText prefix = std::nullopt,
           OptionalText suffix = std::nullopt);
  // Writes Resolve into Target when HasTarget; otherwise leaves the shown text as it is.
  void Refresh();
  // The composed text; nullopt when Key is empty.
  OptionalText Resolve() const;
  bool HasTarget() const { return Target.IsAlive() && !Key.empty(); }

  // Forgets which keys were reported as invalid formats.
  static void Reset();

 private:
  static std::set<std::string>& ReportedKeys();
};

using LocalizedStringArray = std::vector<std::shared_ptr<LocalizedString>>;

}  // namespace gamecore
