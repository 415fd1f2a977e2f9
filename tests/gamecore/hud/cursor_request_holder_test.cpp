// Tests of the kind-5 cursor request holder.
#include "gamecore/hud/cursor_request_holder.h"

#include "engine/ui/button.h"
#include "tests/gamecore/hud/cursor_test_support.h"

namespace gamecore::testing {
namespace {

// Checks that an enabled holder adds one request to the manager's kind-5 count and takes away no
// more than it added. MakeHolder puts a button and a holder on one object, and the tests then
// switch the two separately while reading Holding, RequestCount5 and CurrentState: 2 while a
// request is held, 1 once none is left.
class CursorRequestHolderTest : public CursorFixture {
 protected:
  CursorRequestHolder* MakeHolder(bool buttonEnabled) {
    auto* object = engine::GameObject::Create("Holder");
    // The object stays inactive until the button's flag is set, because the holder decides by the
    // button at the moment it becomes enabled.
    object->SetActive(false);
    object->AddComponent<engine::ui::Button>()->SetEnabled(buttonEnabled);
    auto* holder = object->AddComponent<CursorRequestHolder>();
    object->SetActive(true);
    return holder;
  }
};

TEST_F(CursorRequestHolderTest, HoldsAKind5RequestWhileEnabled) {
  CursorRequestHolder* holder = MakeHolder(true);
  EXPECT_TRUE(holder->Holding);
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 2);
  holder->SetEnabled(false);
  EXPECT_FALSE(holder->Holding);
  EXPECT_EQ(manager->RequestCount5, 0);
  EXPECT_EQ(manager->CurrentState, 1);
  holder->SetEnabled(true);
  // Destroyed while still enabled, so the request must come back without a separate disable.
  engine::Runtime::Current().DestroyImmediate(&holder->GetGameObject());
  EXPECT_EQ(manager->RequestCount5, 0);
}

TEST_F(CursorRequestHolderTest, GivesBackOnlyWhatItHoldsWhateverTheButton) {
  CursorRequestHolder* other = MakeHolder(true);
  CursorRequestHolder* offAtEnable = MakeHolder(false);
  EXPECT_FALSE(offAtEnable->Holding);
  offAtEnable->Button->SetEnabled(true);
  offAtEnable->SetEnabled(false);  // removes nothing: the other holder's request stays
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 2);

  other->Button->SetEnabled(false);
  other->SetEnabled(false);  // it added one: it gives it back although its button is off
  EXPECT_EQ(manager->RequestCount5, 0);
  EXPECT_EQ(manager->CurrentState, 1);
}

}  // namespace
}  // namespace gamecore::testing
