// The prefab pool's lists and the pooled component's switch-off.
#include "gamecore/core/prefab_pool.h"

#include <deque>
#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/coro/waits.h"

namespace gamecore {
namespace {

// Ordered by prefab so Clear destroys in a repeatable order.
using Pool = std::map<engine::PrefabRef, std::deque<engine::Ref<engine::GameObject>>>;

// The map is built at the first call, so static initialization order cannot matter, and every pool
// method works on this one instance.
Pool& P() {
  static Pool pool;
  return pool;
}

}  // namespace

// Reuses the oldest live copy on the prefab's list, and instantiates a new one only when no live
// copy is left.
engine::GameObject* PrefabPool::Spawn(engine::PrefabRef prefab) {
  Pool& pool = P();
  if (auto it = pool.find(prefab); it != pool.end()) {
    auto& list = it->second;
    while (!list.empty()) {
      engine::GameObject* copy = list.front().Get();
      list.pop_front();
      // A pooled copy destroyed meanwhile (its scene went away) is dropped, never handed out.
      if (copy == nullptr) continue;
      // Without this reset the next switch-off would look like a second return and the copy would
      // never be listed again.
      if (auto* pooled = copy->GetComponent<DelayedPoolReturn>()) pooled->pooled_ = false;
      return copy;
    }
  }
  engine::GameObject* copy = engine::Instantiate(prefab);
  if (copy == nullptr) return nullptr;
  auto* pooled = copy->GetComponent<DelayedPoolReturn>();
  if (pooled == nullptr) {
    // The copy is destroyed before the throw, since the caller gets no pointer with which to
    // remove it.
    engine::Runtime::Current().DestroyImmediate(copy);
    throw std::invalid_argument("PrefabPool::Spawn: prefab '" + prefab.Name() +
                                "' has no DelayedPoolReturn component");
  }
  pooled->sourcePrefab = prefab;
  return copy;
}

bool PrefabPool::Return(DelayedPoolReturn& pooled) {
  // Listing one copy twice would let Spawn hand the same object to two callers.
  if (pooled.pooled_) {
    engine::Debug::LogWarning("PrefabPool::Return: " + pooled.Describe() +
                              " is already in the pool; the second return is ignored", &pooled);
    return false;
  }
  if (!pooled.sourcePrefab.IsValid()) {
    engine::Debug::LogError("PrefabPool::Return: " + pooled.Describe() +
                            " did not come from PrefabPool::Spawn and has no prefab to return to", &pooled);
    return false;
  }
  P()[pooled.sourcePrefab].emplace_back(&pooled.GetGameObject());
  pooled.pooled_ = true;
  return true;
}

void PrefabPool::Clear() {
  Pool& pool = P();
  auto* runtime = engine::Runtime::TryCurrent();
  // Each reference leaves its list before its copy is destroyed, and each list is erased once
  // empty. With no runtime the references are just dropped.
  while (!pool.empty()) {
    auto entry = pool.begin();
    auto& list = entry->second;
    while (!list.empty()) {
      engine::GameObject* copy = list.front().Get();
      list.pop_front();
      if (copy != nullptr && runtime != nullptr) runtime->Destroy(copy);
    }
    pool.erase(entry);
  }
}

// Counts list entries, so a copy destroyed while waiting is still included until Spawn or Clear
// removes it.
std::size_t PrefabPool::PooledCount(engine::PrefabRef prefab) {
  const Pool& pool = P();
  auto it = pool.find(prefab);
  return it == pool.end() ? 0 : it->second.size();
}

void PrefabPool::Reset() { P().clear(); }

void DelayedPoolReturn::OnEnable() {
  if (delay > kMinimumDelay) StartCoroutine(DelayRoutine(this, delay));
}

void DelayedPoolReturn::OnDisable() {
  // The event follows a successful return only; a refused one stays silent to listeners.
  if (PrefabPool::Return(*this)) returned.Raise();
}

engine::Coroutine DelayedPoolReturn::DelayRoutine(engine::Ref<DelayedPoolReturn> self, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The component may be gone after the wait, hence the Ref. Switching the object off triggers
  // OnDisable, which does the actual return.
  if (DelayedPoolReturn* live = self.Get()) live->GetGameObject().SetActive(false);
}

}  // namespace gamecore
