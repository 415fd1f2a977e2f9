// Tests of the prompt-icon library and its sets.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/input/input_ui.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "gamecore/input/input_icon_library.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using engine::testing::RuntimeTest;
using engine::ui::Sprite;

// The tests look up prompt icons for pad buttons, keys and mouse buttons and compare them by
// sprite name, with "none" for a null sprite. A pad lookup goes from player to family number to
// that family's set, while key and mouse lookups share a single key set. A failed lookup shows as
// null, as the fallback sprite or as an exception, depending on the call. The content is built
// anew for each test, so tests may change entries and families freely.
std::string NameOf(const Sprite* sprite) { return sprite != nullptr ? sprite->Name() : "none"; }

class InputIconLibraryTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    library = content::BuildPromptIcons();
  }
  InputIconSet& Keys() { return *library->KeySet; }
  InputIconLibrary* library = nullptr;
};

TEST_F(InputIconLibraryTest, PlayerZeroStartsOnFamilyOneAndOthersNeedAnEntry) {
  EXPECT_EQ(NameOf(library->IconForButton(InputPlayer::First, 1)), "pad1/SouthButton");
  // This player has no family entry, and the lookup throws instead of assuming a default. Adding
  // one below is enough to make it work.
  EXPECT_THROW(library->IconForButton(InputPlayer::None, 1), std::out_of_range);
  library->PlayerFamilies[InputPlayer::None] = 6;
  EXPECT_EQ(NameOf(library->IconForButton(InputPlayer::None, 24)), "pad6/StartButton");
}

TEST_F(InputIconLibraryTest, ButtonTableAndIdsOutsideItAnswerNoneBeforeTheSetLookup) {
  // Ids 0, 25, negative ones and those above 28 have no name and give null, while 26 and 28 are
  // named by their number.
  const std::pair<int, const char*> table[] = {
      {2, "pad1/EastButton"},   {9, "pad1/LeftStickPress"}, {11, "pad1/LeftStickUp"},
      {18, "pad1/RightStickRight"}, {22, "pad1/DPadRight"}, {23, "pad1/SelectButton"},
      {26, "pad1/Button26"},   {28, "pad1/Button28"},     {0, "none"},
      {25, "none"},            {-3, "none"},              {29, "none"}};
  for (const auto& [button, expected] : table) {
    EXPECT_EQ(NameOf(library->IconForButton(InputPlayer::First, button)), expected) << button;
  }
  library->PlayerFamilies[InputPlayer::First] = 5;  // a family without a set
  // Id 25 is rejected before the set is looked up, so the missing set goes unnoticed. Id 1 passes
  // that test and then throws.
  EXPECT_EQ(library->IconForButton(InputPlayer::First, 25), nullptr);
  EXPECT_THROW(library->IconForButton(InputPlayer::First, 1), std::out_of_range);
  // The argument is a family number and not a player, so set 3 answers although the first player
  // is on family 5.
  EXPECT_EQ(NameOf(library->DPad(3)), "pad3/DPad");
  EXPECT_EQ(NameOf(library->AuxSprite2(0)), "pad0/AuxSprite2");
  EXPECT_THROW(library->DPad(4), std::out_of_range);
}

TEST_F(InputIconLibraryTest, ControlIndexPrefersTheLayoutNameThenTheKeyIdThenTheFallback) {
  auto keyboard = engine::InputSystem::AddKeyboard();
  const int keyA = static_cast<int>(engine::Key::A);
  // An id entry for A ahead of the name entries: the name still wins.
  Keys().Entries.insert(Keys().Entries.begin(), {std::nullopt, keyA, Sprite::Create("keys/A-by-id")});
  EXPECT_EQ(NameOf(library->IconForControlIndex(keyA)), "keys/A");
  // The name entry's sprite is gone: the id entry answers.
  for (auto& entry : Keys().Entries) {
    // The entry stays in the list with a dead sprite, so matching the text is not enough: the
    // sprite has to be alive too.
    if (entry.Text == std::optional<std::string>("A")) Sprite::Destroy(entry.Sprite.Get());
  }
  EXPECT_EQ(NameOf(library->IconForControlIndex(keyA)), "keys/A-by-id");
  EXPECT_EQ(NameOf(library->IconForControlIndex(static_cast<int>(engine::Key::F5))), "keys/Fallback");
  EXPECT_EQ(NameOf(library->IconForControlIndex(100000)), "keys/Fallback");  // outside the key range
  // Without a keyboard only the id entries answer.
  engine::InputSystem::RemoveDevice(*keyboard);
  // Layout names come from the keyboard device. The entry for Space is found by its key id and so
  // survives the removal.
  EXPECT_EQ(NameOf(library->IconForControlIndex(static_cast<int>(engine::Key::Space))), "keys/Space");
}

TEST_F(InputIconLibraryTest, MouseButtonsAndTheTextLookup) {
  EXPECT_EQ(NameOf(library->IconForMouseButton(0)), "mouse/Left");
  EXPECT_EQ(NameOf(library->IconForMouseButton(2)), "mouse/Middle");
  EXPECT_EQ(NameOf(library->IconForMouseButton(3)), "keys/Fallback");
  EXPECT_EQ(NameOf(library->IconForMouseButton(4)), "keys/Fallback");
  // Two absent texts are equal: the first entry without text decides.
  EXPECT_EQ(NameOf(library->KeySpriteForText(std::nullopt)), "keys/Space");
  // The set has an entry for "A". A failed text lookup gives null and not the fallback sprite.
  EXPECT_EQ(library->KeySpriteForText("a"), nullptr);  // exact comparison
  EXPECT_EQ(NameOf(library->KeyExtraSprite1()), "mouse/wheel");
}

TEST_F(InputIconLibraryTest, WithoutAKeySetTheKeyLookupsFail) {
  // The library outlives its key set, so the lookups meet a destroyed reference and throw.
  runtime().DestroyImmediate(library->KeySet.Get());
  EXPECT_THROW(library->IconForMouseButton(0), engine::MissingReferenceError);
  EXPECT_THROW(library->IconForControlIndex(1), engine::MissingReferenceError);
}

TEST_F(InputIconLibraryTest, ADuplicateFamilyStopsTheWakeAfterTheSetsBeforeIt) {
  engine::GameObject* object = nullptr;
  // Announced before the build, since the exception is logged while the library wakes.
  ExpectLog(engine::LogType::Exception, "two pad icon sets for family 2");
  {
    // Waking is held back until this scope closes, so the library finds the child sets in place
    // with their families assigned.
    engine::Runtime::BuildScope build;
    object = engine::GameObject::Create("Second library");
    object->AddComponent<InputIconLibrary>();
    object->AddComponent<InputIconSet>();
    // Families 0 and 2 are registered, the second 2 throws, and 3 is never reached, which leaves
    // two sets. The key set is still unassigned at that point.
    for (int family : {0, 2, 2, 3}) {
      engine::GameObject::Create("Set", object)->AddComponent<PadIconSet>()->Family = family;
    }
  }
  InputIconLibrary* second = InputIconLibrary::Instance();
  ASSERT_EQ(&second->GetGameObject(), object);
  EXPECT_EQ(second->PadSets.size(), 2u);
  EXPECT_EQ(second->PadSets.count(3), 0u);
  EXPECT_FALSE(second->KeySet.IsAlive());
}

}  // namespace
}  // namespace gamecore
