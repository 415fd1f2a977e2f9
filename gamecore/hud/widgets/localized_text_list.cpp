// A scene component that refreshes an array of LocalizedString.
#include "gamecore/hud/widgets/localized_text_list.h"

#include "gamecore/foundation/global_events.h"

namespace gamecore {
namespace {

engine::Event<>::Listener RefreshListener(LocalizedTextList* list) {
  return engine::Event<>::Listener::Member<&LocalizedTextList::RefreshAll>(list);
}

}  // namespace

void LocalizedTextList::RefreshAll() {
  if (!Strings) return;
  // A copy of the handles: a refresh may not change the array under the walk.
  const LocalizedStringArray strings = *Strings;
  for (const auto& element : strings) {
    if (element) element->Refresh();
  }
}

void LocalizedTextList::OnEnable() {
  RefreshAll();
  GlobalEvents::LanguageChanged().Add(RefreshListener(this));
}

void LocalizedTextList::Start() { RefreshAll(); }

void LocalizedTextList::OnDisable() { GlobalEvents::LanguageChanged().Remove(RefreshListener(this)); }

}  // namespace gamecore
