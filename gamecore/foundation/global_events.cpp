// The game-wide notifications.
#include "gamecore/foundation/global_events.h"

namespace gamecore {

// Holds each notification as a function-local static event, built on first access and shared by
// every caller after that.
engine::Event<>& GlobalEvents::UiScaleChanged() {
  static engine::Event<> event("GlobalEvents::UiScaleChanged");
  return event;
}

engine::Event<>& GlobalEvents::ViewRefreshRequested() {
  static engine::Event<> event("GlobalEvents::ViewRefreshRequested");
  return event;
}

engine::Event<>& GlobalEvents::LanguageChanged() {
  static engine::Event<> event("GlobalEvents::LanguageChanged");
  return event;
}

// Empties the events but keeps the objects, so references obtained earlier stay valid.
void GlobalEvents::Reset() {
  UiScaleChanged().RemoveAllListeners();
  ViewRefreshRequested().RemoveAllListeners();
  LanguageChanged().RemoveAllListeners();
}

}  // namespace gamecore
