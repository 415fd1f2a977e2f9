// AccountFormPageA: its element shows only with bound data and no running level.
#include "gamecore/platform/account_form_page_a.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/session_controller.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Takes one page through enabling, binding, the start and end of a session, and unbinding, and
// reads after each step whether its element object is active. The page, element, data and session
// are plain engine objects built in the test. A change of data or session shows only after a
// refresh, so each check follows either a direct RefreshBoundElement or an activation of the page
// object.
class AccountFormPageATest : public testing::GameTest {};

TEST_F(AccountFormPageATest, TheElementShowsOnlyWithBoundDataAndNoSessionController) {
  engine::GameObject* object = engine::GameObject::Create("Page");
  // The page object stays inactive until boundElement is set, because activating it already
  // refreshes that element.
  object->SetActive(false);
  auto* page = object->AddComponent<AccountFormPageA>();
  engine::GameObject* element = engine::GameObject::Create("Element", object);
  page->boundElement = element->AddComponent<engine::ui::Text>();
  engine::GameObject* data = engine::GameObject::Create("Data");

  page->Shown = true;
  object->SetActive(true);  // enabling refreshes
  EXPECT_FALSE(element->ActiveSelf());
  page->Bind(data);
  page->RefreshBoundElement();
  EXPECT_TRUE(element->ActiveSelf());

  auto* session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
  page->RefreshBoundElement();
  EXPECT_FALSE(element->ActiveSelf());
  engine::Runtime::Current().Destroy(&session->GetGameObject());
  // Destroy takes effect with the frame, so one has to pass before the refresh can find the
  // session gone.
  StepFrames(1);
  page->RefreshBoundElement();
  EXPECT_TRUE(element->ActiveSelf());

  page->Unbind();
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FALSE(element->ActiveSelf());
}

}  // namespace
}  // namespace gamecore
