// Tests of prompt entries and the group that refreshes them.
#include "gamecore/hud/widgets/input_prompt_entry.h"

#include "content/input/input_ui.h"
#include "gamecore/hud/widgets/input_prompt_group.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/hud/hud_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using Mode = InputPromptEntry::PromptButtonMode;

std::string NameOf(const engine::ui::Sprite* sprite) { return sprite != nullptr ? sprite->Name() : "none"; }

class PromptTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    content::BuildPromptIcons();
    PlatformServices::Register(&backend);
    keep = engine::ui::Sprite::Create("kept");
  }
  std::shared_ptr<InputPromptEntry> MakeEntry(int key, int button, Mode mode) {
    auto entry = std::make_shared<InputPromptEntry>();
    entry->Image = engine::GameObject::Create("Glyph")->AddComponent<engine::ui::Image>();
    entry->Image->SetSprite(keep);
    entry->KeyboardKey = key;
    entry->PadButton = button;
    entry->Mode = mode;
    return entry;
  }
  FakePlatformBackend backend;
  engine::ui::Sprite* keep = nullptr;
};

class InputPromptEntryTest : public PromptTest {};
class InputPromptGroupTest : public PromptTest {};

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
  entry->ShowPadGlyph();
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "pad1/SouthButton");
  InputMode::SetMode(true);
  entry->SetPadButton(4);  // Cancel ignores the fixed button
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "pad1/SouthButton");
  entry->ShowKeyboardGlyph();
  EXPECT_EQ(NameOf(entry->Image->GetSprite()), "keys/Escape");
}

TEST_F(InputPromptGroupTest, FollowsControlsChangedWhileEnabledOnly) {
  InputMode::SetMode(true);
  auto withKey = MakeEntry(static_cast<int>(engine::Key::Enter), 1, Mode::Fixed);
  auto padOnly = MakeEntry(0, 2, Mode::Fixed);
  auto* group = engine::GameObject::Create("Prompts")->AddComponent<InputPromptGroup>();
  group->Entries = std::make_shared<InputPromptArray>(InputPromptArray{withKey, padOnly});
  group->SetEnabled(false);
  group->SetEnabled(true);  // enable refreshes
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "pad1/SouthButton");
  EXPECT_EQ(NameOf(padOnly->Image->GetSprite()), "pad1/EastButton");
  InputMode::SetMode(false);
  ControlsSettingsPanel::ControlsChanged().Raise();
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "keys/Enter");
  EXPECT_EQ(NameOf(padOnly->Image->GetSprite()), "pad1/EastButton");  // key 0: unchanged
  group->SetEnabled(false);
  InputMode::SetMode(true);
  ControlsSettingsPanel::ControlsChanged().Raise();
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "keys/Enter");
  group->Entries.reset();
  group->SetEnabled(true);  // a missing array: nothing
}

}  // namespace
}  // namespace gamecore::testing
