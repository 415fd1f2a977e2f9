// Tests of the group that refreshes prompt entries.
#include "gamecore/hud/widgets/input_prompt_group.h"

#include "gamecore/input/input_mode.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/hud/widgets/prompt_test_support.h"

namespace gamecore::testing {
namespace {

// A group holds an array of prompt entries and refreshes them when it is enabled and when the
// controls-changed event is raised. The test changes the input mode, raises the event and reads
// the sprites, first with the group enabled and then disabled.
class InputPromptGroupTest : public PromptTest {};

TEST_F(InputPromptGroupTest, FollowsControlsChangedWhileEnabledOnly) {
  InputMode::SetMode(true);
  auto withKey = MakeEntry(static_cast<int>(engine::Key::Enter), 1, Mode::Fixed);
  auto padOnly = MakeEntry(0, 2, Mode::Fixed);
  auto* group = engine::GameObject::Create("Prompts")->AddComponent<InputPromptGroup>();
  group->Entries = std::make_shared<InputPromptArray>(InputPromptArray{withKey, padOnly});
  // The group was enabled when it was added, before it had entries. Turning it off and on gives it
  // an enable that finds them.
  group->SetEnabled(false);
  group->SetEnabled(true);  // enable refreshes
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "pad1/SouthButton");
  EXPECT_EQ(NameOf(padOnly->Image->GetSprite()), "pad1/EastButton");
  InputMode::SetMode(false);
  ControlsSettingsPanel::ControlsChanged().Raise();
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "keys/Enter");
  EXPECT_EQ(NameOf(padOnly->Image->GetSprite()), "pad1/EastButton");  // key 0: unchanged
  group->SetEnabled(false);
  // In pad mode a group that still listened would bring back "pad1/SouthButton"; the kept key
  // glyph shows that disabling ended the subscription.
  InputMode::SetMode(true);
  ControlsSettingsPanel::ControlsChanged().Raise();
  EXPECT_EQ(NameOf(withKey->Image->GetSprite()), "keys/Enter");
  group->Entries.reset();
  group->SetEnabled(true);  // a missing array: nothing
}

}  // namespace
}  // namespace gamecore::testing
