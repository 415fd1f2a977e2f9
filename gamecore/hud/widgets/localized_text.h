// A scene component that shows one LocalizedString on the Text of its object and follows
// language switches while it is enabled.
//
// Order: the first enable comes before Start, so its refresh usually finds no target and
// writes nothing; Start finds the Text and, for a non-empty scene Key, shows that key (over a
// key an earlier SetKey gave).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "gamecore/hud/widgets/localized_string.h"

namespace gamecore {

class LocalizedText : public engine::Component {
 public:
  // Set in the scene; may be empty (the Text keeps its authored text until SetKey).
  std::string Key;
  // Owned, made with the component and never replaced; its Refresh is the language listener.
  const std::unique_ptr<LocalizedString> Localized = std::make_unique<LocalizedString>();

  // EnsureTarget, then Localized->Set with the four values; Key is not changed.
  void SetKey(std::string key, LocalizedString::Args formatArgs = std::nullopt,
              LocalizedString::OptionalText prefix = std::nullopt,
              LocalizedString::OptionalText suffix = std::nullopt);
  // Takes the Text of its own object as the target when the target is missing; logs a line
  // when there is none.
  void EnsureTarget();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  const engine::Event<>::Listener& RefreshListener();
  engine::Event<>::Listener refreshListener_;
};

}  // namespace gamecore
