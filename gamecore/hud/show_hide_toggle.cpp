// ShowHideToggle: the three toggles of the target's object.
#include "gamecore/hud/show_hide_toggle.h"

#include <stdexcept>

namespace gamecore {
namespace {

// Switches a target object on and off through one lookup that throws when the target is gone. The
// conditional show also asks the watched component whether its link is set.
engine::GameObject& TargetObject(const engine::Ref<engine::Component>& target) {
  engine::Component* c = target.Get();
  if (c == nullptr) throw std::runtime_error("ShowHideToggle: no target");
  return c->GetGameObject();
}

}  // namespace

void ShowHideToggle::Hide() { TargetObject(Target).SetActive(false); }

void ShowHideToggle::ShowIfLinked() {
  const auto* source = dynamic_cast<const ObjectLinkSource*>(Watched.Get());
  // The cast gives null both for an empty reference and for a component that does not implement
  // ObjectLinkSource.
  if (source == nullptr) throw std::runtime_error("ShowHideToggle: no watched component");
  // Without a link the target keeps its present state; it is not hidden.
  if (source->HasObjectLink()) TargetObject(Target).SetActive(true);
}

void ShowHideToggle::Reshow() {
  engine::GameObject& object = TargetObject(Target);
  object.SetActive(false);
  object.SetActive(true);
}

}  // namespace gamecore
