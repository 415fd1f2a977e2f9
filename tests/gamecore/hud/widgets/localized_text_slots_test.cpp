// Tests of the slot lists: lookups by index and name, set-key operations and the wake-up
// order of the components they add.
#include "gamecore/hud/widgets/localized_text_slots.h"

#include "content/input/input_ui.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore::testing {
namespace {

// The slot list takes an array of strings and one of prompts and, at wake, hands them to a string
// list and a prompt group that it adds to its own object. Lookups by index or name then reach
// single elements, and the set-key calls use these to change a text and show it at once. The
// arrays must be in place before wake, so the tests build through a scope that delays the hooks.
class LocalizedTextSlotsTest : public HudTest {
 protected:
  // The name is optional because a missing name and an empty one are different in lookups. The key
  // is stored without showing it, so the target stays "authored".
  std::shared_ptr<LocalizedString> MakeString(std::optional<std::string> name, const std::string& key) {
    auto s = std::make_shared<LocalizedString>();
    s->Name = std::move(name);
    s->Key = key;
    s->Target = MakeText("T");
    return s;
  }
  // Builds the slot list the way a scene does: fields first, hooks when the build closes.
  LocalizedTextSlots* Build(std::shared_ptr<LocalizedStringArray> strings, std::shared_ptr<InputPromptArray> prompts) {
    LocalizedTextSlots* slots = nullptr;
    {
      // The inner block ends the scope before the return, so the caller gets a list that has
      // already woken.
      engine::Runtime::BuildScope build;
      slots = engine::GameObject::Create("Slots")->AddComponent<LocalizedTextSlots>();
      slots->Strings = std::move(strings);
      slots->Prompts = std::move(prompts);
    }
    return slots;
  }
};

TEST_F(LocalizedTextSlotsTest, WakeSharesTheArraysTextsShowAtStartPromptsFromTheNextRefresh) {
  // The icons are built before the prompts refresh, since the glyph "keys/Escape" is looked up
  // among them.
  content::BuildPromptIcons();
  InputMode::SetMode(false);
  auto strings = std::make_shared<LocalizedStringArray>(LocalizedStringArray{MakeString("a", "title")});
  auto entry = std::make_shared<InputPromptEntry>();
  entry->Image = engine::GameObject::Create("Glyph")->AddComponent<engine::ui::Image>();
  entry->KeyboardKey = static_cast<int>(engine::Key::Escape);
  auto prompts = std::make_shared<InputPromptArray>(InputPromptArray{entry});
  LocalizedTextSlots* slots = Build(strings, prompts);
  ASSERT_TRUE(slots->StringList.IsAlive());
  ASSERT_TRUE(slots->PromptGroup.IsAlive());
  // Compares the pointers: both components share the caller's arrays, so a later change to an
  // element is seen by all.
  EXPECT_EQ(slots->StringList->Strings, strings);
  EXPECT_EQ(slots->PromptGroup->Entries, prompts);
  EXPECT_EQ(slots->StringList->GetGameObject().Id(), slots->GetGameObject().Id());
  // Wake only hands the arrays over. The texts follow at start, in the first frame.
  EXPECT_EQ((*strings)[0]->Target->GetText(), "authored");
  EXPECT_EQ(entry->Image->GetSprite(), nullptr);
  StepFrames(1);
  EXPECT_EQ((*strings)[0]->Target->GetText(), "Title");
  // Start does not refresh the prompts. They stay without a sprite until the controls-changed
  // event reaches the group.
  EXPECT_EQ(entry->Image->GetSprite(), nullptr);
  ControlsSettingsPanel::ControlsChanged().Raise();
  ASSERT_NE(entry->Image->GetSprite(), nullptr);
  EXPECT_EQ(entry->Image->GetSprite()->Name(), "keys/Escape");
}

TEST_F(LocalizedTextSlotsTest, SetKeyOperationsAndLookups) {
  auto first = MakeString("same", "title");
  auto second = MakeString("same", "title");
  auto unnamed = MakeString(std::nullopt, "title");
  auto strings = std::make_shared<LocalizedStringArray>(LocalizedStringArray{first, second, unnamed});
  LocalizedTextSlots* slots = Build(strings, nullptr);

  // The search stops at the first match, so of the two strings named "same" the second keeps its
  // authored text.
  EXPECT_TRUE(slots->SetKeyByName("same", "other"));  // duplicates: the first only
  EXPECT_EQ(first->Target->GetText(), "Other");
  EXPECT_EQ(second->Target->GetText(), "authored");
  EXPECT_FALSE(slots->SetKeyByName("Same", "other"));  // case-sensitive
  EXPECT_FALSE(slots->SetKeyByName("", "other"));      // empty is not missing
  // A missing name is a value that can be searched for: it matches the unnamed string, which ""
  // did not.
  EXPECT_TRUE(slots->SetKeyByName(std::nullopt, "other"));
  EXPECT_EQ(unnamed->Target->GetText(), "Other");

  // The valid indices are 0 to 2. Both neighbors are refused by the return value, without an
  // error.
  for (int index : {-1, 3}) EXPECT_FALSE(slots->SetKeyAt(index, "other")) << index;
  EXPECT_TRUE(slots->SetKeyAt(1, "value"));
  EXPECT_EQ(second->Target->GetText(), "Value {0}");
  // Gives the first string arguments, a prefix and a suffix, so that the next call has something
  // to drop. Left in place, they would give "pTitles".
  first->Set("value", LocalizedString::Args{{1}}, "p", "s");
  EXPECT_TRUE(slots->SetFirstKey("title"));  // a key alone: arguments, prefix and suffix go
  EXPECT_EQ(first->Target->GetText(), "Title");

  std::shared_ptr<LocalizedString> found;
  EXPECT_TRUE(slots->TryGetString(2, found));
  EXPECT_EQ(found, unnamed);
  // found still holds the third string from the call above. A failed lookup must clear it, so
  // callers cannot go on with an old result.
  EXPECT_FALSE(slots->TryGetString(3, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(slots->TryFindString("same", found));
  EXPECT_EQ(found, first);
  std::shared_ptr<InputPromptEntry> prompt;
  EXPECT_FALSE(slots->TryGetPrompt(0, prompt));  // missing array
  EXPECT_FALSE(slots->TryFindPrompt("same", prompt));
}

TEST_F(LocalizedTextSlotsTest, EmptyOrMissingArraysAnswerFalse) {
  LocalizedTextSlots* empty = Build(std::make_shared<LocalizedStringArray>(), std::make_shared<InputPromptArray>());
  EXPECT_FALSE(empty->SetFirstKey("title"));
  LocalizedTextSlots* missing = Build(nullptr, nullptr);
  // A null array gets the same answer as an empty one, so callers need no check of their own.
  EXPECT_FALSE(missing->SetFirstKey("title"));
  EXPECT_FALSE(missing->SetKeyByName("a", "title"));
  auto named = std::make_shared<InputPromptEntry>();
  named->Name = "back";
  auto prompts = std::make_shared<InputPromptArray>(InputPromptArray{named});
  std::shared_ptr<InputPromptEntry> found;
  // The search is static and works on any array given to it, here prompts that belong to no
  // component.
  EXPECT_TRUE(LocalizedTextSlots::TryFindByName(prompts, std::optional<std::string>("back"), found));
  EXPECT_EQ(found, named);
  // The one entry has a name, so searching for a missing name finds nothing.
  EXPECT_FALSE(LocalizedTextSlots::TryFindByName(prompts, std::nullopt, found));
  // Lets both lists go through their start, where the added components meet an empty and a null
  // array.
  StepFrames(1);
}

}  // namespace
}  // namespace gamecore::testing
