// The game-wide notifications the interface reacts to: interface scale, view rebuild and
// language. Listeners add themselves when enabled and remove themselves when disabled.
#pragma once

#include "engine/events/event.h"

namespace gamecore {

class GlobalEvents {
 public:
  // Raised by the general settings panel after the interface scale changed and was saved.
  static engine::Event<>& UiScaleChanged();
  // Asks views that render to textures to rebuild.
  static engine::Event<>& ViewRefreshRequested();
  // Raised after Localization::SetLanguage; localised components read their texts again.
  static engine::Event<>& LanguageChanged();

  static void Reset();
};

}  // namespace gamecore
