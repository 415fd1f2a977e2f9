// The overlap pass and the trigger messages.
#include "engine/physics/physics.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Reaches the protected trigger hooks; the hooks are Component's own, so pointers to them
// dispatch to every override.
struct TriggerHooks : Component {
  using Component::OnTriggerEnter;
  using Component::OnTriggerExit;
  using Component::OnTriggerStay;
};
using TriggerHook = void (Component::*)(Collider&);

using PairKey = std::pair<ObjectId, ObjectId>;

struct Overlap {
  PairKey key;  // (earlier, later) collider id in enable order
  Ref<Collider> first;
  Ref<Collider> second;
};

struct State {
  std::vector<Ref<Collider>> colliders;  // in the order enabled
  std::vector<Overlap> overlaps;         // in pair order
  const Runtime* installedOn = nullptr;
};

std::set<PairKey> Keys(const std::vector<Overlap>& overlaps) {
  std::set<PairKey> keys;
  for (const auto& o : overlaps) keys.insert(o.key);
  return keys;
}

State& S() {
  static State state;
  return state;
}

// Lives inside the runtime's frame step; when the runtime goes, so does the mark that it has
// the step.
struct InstallMark {
  explicit InstallMark(const Runtime* r) : runtime(r) {}
  InstallMark(const InstallMark&) = delete;
  InstallMark& operator=(const InstallMark&) = delete;
  ~InstallMark() {
    if (S().installedOn == runtime) S().installedOn = nullptr;
  }
  const Runtime* runtime;
};

bool Usable(const Collider* c) {
  return c != nullptr && c->IsActiveAndEnabled() && !c->IsPendingDestroy();
}

void Send(Collider& receiver, Collider& other, TriggerHook hook, const char* name) {
  for (Component* component : receiver.GetGameObject().AllComponents()) {
    if (!IsAlive(component) || !component->IsActiveAndEnabled()) continue;
    LogContext context(name, component);
    try {
      (component->*hook)(other);
    } catch (...) {
      Debug::LogException(std::current_exception(), component);
    }
  }
}

void SendBoth(const Ref<Collider>& a, const Ref<Collider>& b, TriggerHook hook, const char* name) {
  if (Collider* ca = a.Get(); ca != nullptr && b.IsAlive()) Send(*ca, *b.Get(), hook, name);
  if (Collider* cb = b.Get(); cb != nullptr && a.IsAlive()) Send(*cb, *a.Get(), hook, name);
}

}  // namespace

void Physics::EnsureInstalled() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr || S().installedOn == runtime) return;
  S().installedOn = runtime;
  auto mark = std::make_shared<InstallMark>(runtime);
  runtime->AddFrameStep(FramePhase::Input, [mark] { Physics::Step(); });
}

void Physics::AddCollider(Collider& collider) { S().colliders.emplace_back(&collider); }

void Physics::RemoveCollider(Collider& collider) {
  auto& list = S().colliders;
  const ObjectId id = collider.Id();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Collider>& c) { return c.Id() == id; }),
             list.end());
}

void Physics::Step() {
  State& s = S();
  // Work on a copy: a message may enable or disable colliders.
  const std::vector<Ref<Collider>> colliders = s.colliders;
  std::vector<Overlap> now;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    const Collider* a = colliders[i].Get();
    if (!Usable(a)) continue;
    const Bounds boundsA = a->GetBounds();
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      const Collider* b = colliders[j].Get();
      if (!Usable(b) || (!a->isTrigger && !b->isTrigger)) continue;
      if (&a->GetGameObject() == &b->GetGameObject()) continue;
      if (!boundsA.Intersects(b->GetBounds())) continue;
      now.push_back({{a->Id(), b->Id()}, colliders[i], colliders[j]});
    }
  }
  const std::vector<Overlap> before = std::exchange(s.overlaps, now);
  const std::set<PairKey> beforeKeys = Keys(before);
  const std::set<PairKey> nowKeys = Keys(now);
  for (const Overlap& o : before) {
    if (nowKeys.count(o.key) != 0) continue;
    // Only a pair of colliders that are both still in play parts with an exit message.
    if (Usable(o.first.Get()) && Usable(o.second.Get())) {
      SendBoth(o.first, o.second, &TriggerHooks::OnTriggerExit, "OnTriggerExit");
    }
  }
  for (const Overlap& o : now) {
    const bool stays = beforeKeys.count(o.key) != 0;
    SendBoth(o.first, o.second, stays ? &TriggerHooks::OnTriggerStay : &TriggerHooks::OnTriggerEnter,
             stays ? "OnTriggerStay" : "OnTriggerEnter");
  }
}

std::size_t Physics::OverlapCount() { return S().overlaps.size(); }

void Physics::Reset() {
  State& s = S();
  s.colliders.clear();
  s.overlaps.clear();
  s.installedOn = nullptr;
}

}  // namespace engine
