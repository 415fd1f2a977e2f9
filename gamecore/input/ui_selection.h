// Putting the UI focus on a selectable, now or one frame later.
#pragma once

#include "engine/coro/coroutine.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class UISelection {
 public:
  // Clear first: the selection is set to none before. Then the selectable's object becomes
  // the selection (none for none) and, when it exists, its own select runs.
  static void Select(engine::ui::Selectable* selectable, bool clearFirst);
  // Selects one frame later, on a coroutine of the gamepad pointer.
  static void SelectNextFrame(engine::ui::Selectable* selectable);
  static engine::Coroutine SelectLater(engine::Ref<engine::ui::Selectable> selectable);
};

}  // namespace gamecore
