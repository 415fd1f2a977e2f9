// One prompt glyph: the Image that shows it, the key shown in keyboard-and-mouse presentation
// and the pad button shown in gamepad presentation.
//
// Refresh leaves the sprite alone when the presentation's key or button is 0 (so an entry can
// show a glyph in one presentation only); a missing icon clears the sprite. The icon library's
// instance and the Image belong to the scene set-up: without them Refresh throws
// engine::MissingReferenceError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "gamecore/hud/widgets/named_entry.h"

namespace gamecore {

class InputPromptEntry : public NamedEntry {
 public:
  // Which pad button is shown; any other value behaves as Fixed.
  enum class PromptButtonMode : std::int32_t { Fixed = 0, Confirm = 1, Cancel = 2 };

  std::optional<std::string> Name;
  engine::Ref<engine::ui::Image> Image;
  // An Input System key number; 0: none.
  std::int32_t KeyboardKey = 0;
  // A logical pad button, shown when Mode is Fixed; 0: none.
  std::int32_t PadButton = 0;
  PromptButtonMode Mode = PromptButtonMode::Fixed;

  const std::optional<std::string>& GetName() const override { return Name; }
  void SetName(std::optional<std::string> name) override { Name = std::move(name); }

  // The glyph of the current presentation.
  void Refresh();
  void SetKeyboardKey(std::int32_t key);
  void SetPadButton(std::int32_t button);
  void SetMode(PromptButtonMode mode);
  // The gamepad and the keyboard branch of Refresh, whatever the presentation.
  void ShowPadGlyph();
  void ShowKeyboardGlyph();
};

using InputPromptArray = std::vector<std::shared_ptr<InputPromptEntry>>;

}  // namespace gamecore
