// PrefabPool: inactive copies of short-lived prefabs kept for reuse, and DelayedPoolReturn, the
// component every pooled prefab carries, which switches its copy off after a delay and puts it
// back into the pool whenever it is switched off.
//
// A copy cycles: made (active when its prefab is) or taken from the pool (inactive) -> switched
// on by the caller -> switched off by its delay or its owner -> appended to its prefab's list.
// Lists hand copies out first in, first out. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"

namespace gamecore {

class DelayedPoolReturn;

class PrefabPool {
 public:
  // A pooled copy (unchanged, still inactive) or a new one; the caller positions it and
  // switches it on. Throws std::invalid_argument when the prefab's copies carry no
  // DelayedPoolReturn.
  static engine::GameObject* Spawn(engine::PrefabRef prefab);
  // Appends the copy to its prefab's list. Returns false (and logs) when the copy is already
  // in the pool or came from no prefab; the copy is then not listed again.
  static bool Return(DelayedPoolReturn& pooled);
  // Destroys every pooled copy and empties the pool. Copies in use are not touched.
  static void Clear();
  // Copies waiting in the pool for a prefab.
  static std::size_t PooledCount(engine::PrefabRef prefab);
  // Drops the lists without touching engine objects (process and test reset).
  static void Reset();
};

class DelayedPoolReturn : public engine::Component {
 public:
  // Anything up to this delay means no automatic switch-off.
  static constexpr float kMinimumDelay = 1e-5f;

  engine::PrefabRef sourcePrefab;  // the prefab this copy was made from; set by Spawn
  float delay = 0.0f;  // seconds of scaled engine time a copy stays on after it is switched on
  engine::Event<> returned;  // raised each time the copy has been put back into the pool

  // The copy is in its prefab's list (so a second switch-off does not list it twice).
  bool IsPooled() const { return pooled_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PrefabPool;
  static engine::Coroutine DelayRoutine(engine::Ref<DelayedPoolReturn> self, float seconds);

  bool pooled_ = false;
};

}  // namespace gamecore
