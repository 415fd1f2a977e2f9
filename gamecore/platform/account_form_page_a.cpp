// AccountFormPageA: the bound element's rule.
#include "gamecore/platform/account_form_page_a.h"

#include "engine/core/game_object.h"
#include "gamecore/core/session_controller.h"

namespace gamecore {

// Switches the element's game object on from two tests, live BoundData and no SessionController;
// OnEnable runs the base first, then evaluates them once per enable.
void AccountFormPageA::RefreshBoundElement() {
  engine::Component* element = boundElement.Get();
  if (element == nullptr) return;
  element->GetGameObject().SetActive(BoundData.IsAlive() && SessionController::Instance() == nullptr);
}

void AccountFormPageA::OnEnable() {
  AccountFormBase::OnEnable();
  RefreshBoundElement();
}

}  // namespace gamecore
