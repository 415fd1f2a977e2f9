// Tests of the lockable button: the lock shows exactly while it is not interactable.
#include "gamecore/widgets/lockable_button.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using LockableButtonTest = WidgetTest;

TEST_F(LockableButtonTest, TheLockShowsExactlyWhenNotInteractable) {
  engine::GameObject* object = RectObject("Button");
  object->SetActive(false);
  engine::GameObject* lock = engine::GameObject::Create("Lock", object);
  auto* button = object->AddComponent<LockableButton>();
  button->LockObject = lock;
  button->Interactable = false;
  object->SetActive(true);
  EXPECT_TRUE(lock->ActiveSelf());  // the wake applies the scene's value
  for (bool value : {true, false, true}) {
    button->SetInteractable(value);
    EXPECT_EQ(lock->ActiveSelf(), !value);
  }
}

}  // namespace
}  // namespace gamecore::testing
