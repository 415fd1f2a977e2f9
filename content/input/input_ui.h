// Builders of the input library's scene parts: the UI event system with the navigation
// module, the software cursor, the gamepad pointer, the prompt-icon library with its sets and
// the on-screen keyboard panel.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/input/gamepad_navigator.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/virtual_pointer_input.h"

namespace content {

// An event system with the navigation module on the same object.
engine::ui::EventSystem* BuildEventSystem(engine::GameObject* parent = nullptr);
// The cursor on its own overlay canvas (drawn above the rest), its graphic anchored at the
// window's lower-left corner, 64 by 64 units with its pivot at the hot spot (upper left).
gamecore::SoftwareCursor* BuildSoftwareCursor(engine::GameObject* parent = nullptr);
// The gamepad pointer, disabled until gamepad mode switches it on.
gamecore::VirtualPointerInput* BuildGamepadPointer(engine::GameObject* parent = nullptr);
// The prompt-icon library: pad sets for families 0, 1, 2, 3 and 6 (sprites named
// "pad<family>/<slot>") and the key set (entries by layout name and key id, mouse sprites and
// "keys/Fallback").
gamecore::InputIconLibrary* BuildPromptIcons(engine::GameObject* parent = nullptr);
// The keyboard panel with its 49 key buttons wired to the keyboard's handlers, its display
// text and its seven hint icons; the panel starts hidden.
gamecore::OnScreenKeyboard* BuildOnScreenKeyboard(engine::GameObject* parent = nullptr);

}  // namespace content
