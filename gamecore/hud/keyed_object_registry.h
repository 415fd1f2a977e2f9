// KeyedObjectRegistry: of all enabled objects carrying the same key, only the most recently
// enabled stays visible: an enabled one announces its key, and every other enabled one with
// that key switches its object off.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace gamecore {

class KeyedObjectRegistry : public engine::Component {
 public:
  static engine::Event<std::int32_t>& KeyShown();

  std::int32_t Key = 0;

  void OnKeyShown(std::int32_t key);
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription keySubscription_;
};

}  // namespace gamecore
