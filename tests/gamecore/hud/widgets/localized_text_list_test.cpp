// Tests of LocalizedTextList.
#include "gamecore/hud/widgets/localized_text_list.h"

#include "tests/gamecore/hud/hud_test_support.h"

namespace gamecore::testing {
namespace {

// A list component refreshes an array of localized strings at start, on a language switch while it
// is enabled, and on its next enable. Elements with an empty key keep their authored text.
class LocalizedTextListTest : public HudTest {};

TEST_F(LocalizedTextListTest, RefreshesEveryElementButLeavesEmptyKeysAsAuthored) {
  auto strings = std::make_shared<LocalizedStringArray>();
  for (const char* key : {"title", "", "other"}) {
    auto s = std::make_shared<LocalizedString>();
    s->Target = MakeText(std::string("T") + key);
    // The key is written as a field, not through Set, so nothing shows until the list refreshes.
    s->Key = key;
    strings->push_back(s);
  }
  auto* list = engine::GameObject::Create("List")->AddComponent<LocalizedTextList>();
  list->Strings = strings;
  StepFrames(1);  // start
  EXPECT_EQ((*strings)[0]->Target->GetText(), "Title");
  EXPECT_EQ((*strings)[1]->Target->GetText(), "authored");
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Other");
  SwitchLanguage("de");
  EXPECT_EQ((*strings)[0]->Target->GetText(), "Titel");
  list->SetEnabled(false);
  SwitchLanguage("en");
  // Still German: the disabled list missed the switch to English. The enable below has to catch up
  // by itself, as no further switch follows.
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Anderes");
  list->SetEnabled(true);
  EXPECT_EQ((*strings)[2]->Target->GetText(), "Other");
  list->Strings.reset();
  list->RefreshAll();  // a missing array: nothing
}

}  // namespace
}  // namespace gamecore::testing
