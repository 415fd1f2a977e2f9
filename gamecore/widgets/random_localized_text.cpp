// The random hint.
#include "gamecore/widgets/random_localized_text.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {

// Collects hint keys once on wake and, on each enable, puts the localised text of one random key
// on the text component of the same object. The input mode is read only at wake, so switching to a
// gamepad later leaves the pointer keys in the list.
void RandomLocalizedText::Awake() {
  Text = GetGameObject().GetComponent<engine::ui::Text>();
  for (const char* key : kRandomTextKeys) Keys.emplace_back(key);
  if (!InputMode::IsGamepadMode()) {
    for (const char* key : kRandomTextPointerKeys) Keys.emplace_back(key);
  }
}

void RandomLocalizedText::ShowRandomText() {
  if (Keys.empty()) throw std::out_of_range("RandomLocalizedText: no keys to choose from");
  const int index = engine::Random::Range(0, static_cast<int>(Keys.size()));
  Text->SetText(Localization::Get(Keys.at(static_cast<std::size_t>(index))));
}

}  // namespace gamecore
