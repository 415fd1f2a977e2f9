// TreeCopy: walking the source tree and copying the allowed components.
#include "engine/core/tree_copy.h"

#include "engine/core/transform.h"

namespace engine {

// Clones an object tree: Copy makes an inactive root, and CopyInto fills in tag, layer, local pose
// and components, then recurses into the children. The skip and pending-destroy checks apply to
// descendants only, not to source itself.
GameObject* TreeCopy::Copy(const GameObject& source, GameObject* parent) const {
  GameObject* root = GameObject::Create(source.Name(), parent);
  root->SetActive(false);  // dormant: nothing of the copy wakes until the caller activates it
  CopyInto(source, *root);
  return root;
}

void TreeCopy::CopyInto(const GameObject& source, GameObject& target) const {
  target.SetTag(source.Tag());
  target.SetLayer(source.Layer());
  const Transform& from = source.GetTransform();
  Transform& to = target.GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  for (Component* component : source.AllComponents()) {
    for (const Rule& rule : rules_) {
      // The first matching rule wins, so the order of rules_ matters. A component that no rule
      // matches is left out.
      if (!rule.matches(*component)) continue;
      rule.copy(*component, target);
      break;
    }
  }
  for (const GameObject* child : source.Children()) {
    // Skipping a child drops its whole subtree.
    if (child->IsPendingDestroy() || skipped_.count(child->Id()) != 0) continue;
    GameObject* copy = GameObject::Create(child->Name(), &target);
    // Children keep their own active flag; the inactive root holds them dormant.
    copy->SetActive(child->ActiveSelf());
    CopyInto(*child, *copy);
  }
}

}  // namespace engine
