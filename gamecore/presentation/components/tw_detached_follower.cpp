// TWDetachedFollower: the attached, detached and reattached-and-hidden cycle.
#include "gamecore/presentation/components/tw_detached_follower.h"

#include "engine/core/transform.h"

namespace gamecore {

// Update runs a two-state cycle on Detached: attached, it waits for HomeParent to be active;
// detached, it copies the parent's pose until the parent is hidden or gone, then calls Reattach.
void TWDetachedFollower::Awake() { HomeParent = GetGameObject().Parent(); }

void TWDetachedFollower::Detach() {
  GetTransform().SetParent(nullptr, true);
  Detached = true;
}

void TWDetachedFollower::Reattach() {
  engine::GameObject* home = HomeParent.Get();
  GetTransform().SetParent(home != nullptr ? &home->GetTransform() : nullptr, true);
  Detached = false;
  GetGameObject().SetActive(false);
}

void TWDetachedFollower::Update() {
  if (!Detached) {
    engine::GameObject* home = HomeParent.Get();
    if (home != nullptr && home->ActiveSelf()) {
      Detach();
      Reattached = false;
    }
    return;
  }
  if (engine::GameObject* home = HomeParent.Get()) {
    // Copied before the hidden test, so the pose that Reattach preserves is the parent's latest
    // one.
    GetTransform().SetPositionAndRotation(home->GetTransform().Position(), home->GetTransform().Rotation());
    if (!Reattached && !home->ActiveSelf()) {
      Reattached = true;
      Reattach();
    }
  } else if (!Reattached) {
    Reattached = true;
    Reattach();
  }
}

}  // namespace gamecore
