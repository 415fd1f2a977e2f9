// A scene component that shows one LocalizedString.
#include "gamecore/hud/widgets/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/hud/hud_names.h"

namespace gamecore {
// Binds the owned LocalizedString to the object's Text and passes keys on to it. The target has to
// be found before Set, which refreshes at once and writes nothing without a live target. Enable
// and disable use one cached listener, so the removal names the one that was added.
void LocalizedText::SetKey(std::string key, LocalizedString::Args formatArgs, LocalizedString::OptionalText prefix,
                           LocalizedString::OptionalText suffix) {
  EnsureTarget();
  Localized->Set(std::move(key), std::move(formatArgs), std::move(prefix), std::move(suffix));
}

// A live target set elsewhere is kept; a destroyed one is looked up again.
void LocalizedText::EnsureTarget() {
  if (Localized->Target.IsAlive()) return;
  if (auto* text = GetGameObject().GetComponent<engine::ui::Text>()) {
    Localized->Target = text;
    return;
  }
  engine::Debug::Log(std::string(hud_names::kMissingTextTarget) + Describe(), this);
}

const engine::Event<>::Listener& LocalizedText::RefreshListener() {
  // The string's own refresh, skipped once this component is gone (the string dies with it).
  if (!refreshListener_) {
    LocalizedString* localized = Localized.get();
    refreshListener_ = engine::Event<>::Listener::Lambda(this, [localized] { localized->Refresh(); });
  }
  return refreshListener_;
}

void LocalizedText::OnEnable() {
  // Catches up with a language switch that came while the component was disabled.
  Localized->Refresh();
  GlobalEvents::LanguageChanged().Add(RefreshListener());
}

void LocalizedText::Start() {
  EnsureTarget();
  if (!Key.empty()) {
    EnsureTarget();
    // Passing the key alone clears the format arguments, prefix and suffix of an earlier SetKey.
    Localized->Set(Key);
  }
}

void LocalizedText::OnDisable() { GlobalEvents::LanguageChanged().Remove(RefreshListener()); }

}  // namespace gamecore
