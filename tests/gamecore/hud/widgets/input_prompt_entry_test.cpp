// Tests of prompt entries.
#include "gamecore/hud/widgets/input_prompt_entry.h"

#include "gamecore/input/input_mode.h"
#include "tests/gamecore/hud/widgets/prompt_test_support.h"

namespace gamecore::testing {
namespace {

// Entries are built on images that already show the sprite "kept", then refreshed or changed
// through their setters, and the sprite's name tells which glyph was chosen. The input mode picks
// between pad and keyboard. On the pad, Confirm and Cancel follow the platform's confirm layout
// and Fixed uses the entry's own button, while on the keyboard the entry's key decides in each
// mode.
class InputPromptEntryTest : public PromptTest {};

TEST_F(InputPromptEntryTest, GlyphByPresentationModeAndConfirmLayout) {
  const int escape = static_cast<int>(engine::Key::Escape);
  struct Case {
    bool gamepad;
    Mode mode;
    bool standardLayout;
    int key;
    int button;
    const char* expected;
  };
  // Confirm and Cancel swap between South and East when the layout is not standard; a fixed button
  // does not move, so 4 stays North in both. "kept" means the sprite was not touched and "none"
  // that it was set to null.
  const Case cases[] = {
      {true, Mode::Confirm, true, 0, 0, "pad1/SouthButton"},
      {true, Mode::Confirm, false, 0, 0, "pad1/EastButton"},
      {true, Mode::Cancel, true, 0, 0, "pad1/EastButton"},
      {true, Mode::Cancel, false, 0, 0, "pad1/SouthButton"},
      {true, Mode::Fixed, true, escape, 4, "pad1/NorthButton"},
      {true, Mode::Fixed, false, escape, 0, "kept"},             // button 0: left as it was
      {true, static_cast<Mode>(7), true, 0, 3, "pad1/WestButton"},  // an unknown mode is Fixed
      {true, Mode::Fixed, true, 0, 25, "none"},                   // no icon: the sprite is cleared
      {false, Mode::Confirm, true, escape, 1, "keys/Escape"},
      {false, Mode::Fixed, true, 0, 1, "kept"},                   // key 0: left as it was
      {false, Mode::Cancel, false, 0, 2, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gamepad << " " << static_cast<int>(c.mode) << " " << c.standardLayout
                                    << " " << c.key << " " << c.button);
    InputMode::SetMode(c.gamepad);
    backend.standardConfirmLayout = c.standardLayout;
    // A new entry for each case starts from "kept" again, so a glyph left by the case before
    // cannot pass for a result.
    auto entry = MakeEntry(c.key, c.button, c.mode);
    entry->Refresh();
    EXPECT_EQ(NameOf(entry->Image->GetSprite()), c.expected);
  }
}

TEST_F(InputPromptEntryTest, SettersRefreshAndTheLastRefreshDecides) {
  InputMode::SetMode(false);
  auto entry = MakeEntry(0, 0, Mode::Fixed);
  entry->SetKeyboardKey(static_cast<int>(engine::Key::Escape));
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "keys/Escape");
  entry->SetMode(Mode::Cancel);  // still keyboard: the key shows
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "keys/Escape");
  // Shows the pad glyph although the mode is still keyboard. Cancel gives South here because the
  // back-end, left at its default, reports the non-standard layout.
  entry->ShowPadGlyph();
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "pad1/SouthButton");
  InputMode::SetMode(true);
  // In Fixed mode button 4 would show North, so South proves that the setter refreshed by mode.
  entry->SetPadButton(4);  // Cancel ignores the fixed button
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "pad1/SouthButton");
  // The reverse of the pad call above: the key's glyph appears while the pad is in use.
  entry->ShowKeyboardGlyph();
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "keys/Escape");
}

}  // namespace
}  // namespace gamecore::testing
