// KeyedObjectRegistry: the shared key event and the switch-off.
#include "gamecore/hud/keyed_object_registry.h"

#include "engine/core/game_object.h"

namespace gamecore {

// Lets objects with equal keys replace each other through one static event that carries the key,
// with each object subscribed only while it is enabled.
engine::Event<std::int32_t>& KeyedObjectRegistry::KeyShown() {
  static engine::Event<std::int32_t> event("gamecore::KeyedObjectRegistry::KeyShown");
  return event;
}

void KeyedObjectRegistry::OnEnable() {
  // Raising comes before subscribing; the other way round, the object would hear its own key and
  // switch itself off.
  KeyShown().Raise(Key);
  keySubscription_ = KeyShown().Subscribe(engine::Delegate<void(std::int32_t)>::Member<&KeyedObjectRegistry::OnKeyShown>(this));
}

void KeyedObjectRegistry::OnDisable() { keySubscription_ = engine::Subscription(); }

void KeyedObjectRegistry::OnKeyShown(std::int32_t key) {
  if (key == Key) GetGameObject().SetActive(false);
}

void KeyedObjectRegistry::Hide() { GetGameObject().SetActive(false); }

}  // namespace gamecore
