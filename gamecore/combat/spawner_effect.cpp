// SpawnerEffect: the spawn timer and the copy's wait.
#include "gamecore/combat/spawner_effect.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"
#include "engine/render/particle_system.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/presentation/smooth_look_at.h"

namespace gamecore {

namespace {

// Destroys a copy that never joined the level, however its routine ends (the wait over with
// the maker dead, or the routine destroyed with its maker).
class PendingCopy {
 public:
  // Releases weakened copies of a creature on a timer. Tick counts game-clock time down and starts
  // SpawnRoutine on the owner; the routine builds the copy at once, keeps it inactive for
  // kCopyWait and then lets it join the level if the maker still lives. Until then a PendingCopy
  // in the coroutine frame holds the copy, so an early exit destroys it, and Release lets go of it
  // at the end.
  explicit PendingCopy(engine::GameObject* copy) : copy_(copy) {}
  ~PendingCopy() {
    engine::GameObject* copy = copy_.Get();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    // The handle is null when the copy is gone already, and a copy already marked for destruction
    // is not destroyed twice.
    if (copy != nullptr && runtime != nullptr && !copy->IsPendingDestroy()) runtime->Destroy(copy);
  }
  PendingCopy(const PendingCopy&) = delete;
  PendingCopy& operator=(const PendingCopy&) = delete;
  void Release() { copy_.Reset(); }

 private:
  engine::Ref<engine::GameObject> copy_;
};

}  // namespace

void SpawnerEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  timer = kInterval;
  CollectionExtensions::SetAllActive(owner.spawnerVisuals, true);
  if (!owner.spawnerVisuals.empty()) {
    if (engine::GameObject* first = owner.spawnerVisuals.front().Get()) {
      if (auto* particles = first->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play(true);
    }
  }
}

void SpawnerEffect::Tick() {
  // With no spawns left the timer stands still, so spawns added later go on from the time it
  // holds.
  if (remainingSpawns == 0) return;
  timer -= GameClock::ScaledDelta();
  if (timer > 0.0f) return;
  --remainingSpawns;
  // A full interval from now: time overshot in this tick is dropped, and one tick starts at most
  // one spawn.
  timer = kInterval;
  if (Creature* owner = Owner()) owner->StartCoroutine(SpawnRoutine(engine::Ref<Creature>(owner)));
}

engine::Coroutine SpawnerEffect::SpawnRoutine(engine::Ref<Creature> owner) {
  Creature* maker = owner.Get();
  const TileFactory* factory = TileFactory::Instance();
  if (maker == nullptr || factory == nullptr || !factory->spawnerCreaturePrefab.IsValid()) co_return;
  const engine::Transform& model = maker->Body();
  engine::GameObject* object = engine::Instantiate(factory->spawnerCreaturePrefab, model.Position(), model.Rotation());
  if (object == nullptr) co_return;
  // Stands before the creature check so that the exit for a prefab without a creature also
  // destroys the object.
  PendingCopy pending(object);
  Creature* copy = object->GetComponent<Creature>();
  if (copy == nullptr) {
    engine::Debug::LogError("SpawnerEffect: the spawner creature prefab carries no creature.");
    co_return;
  }
  copy->CopyStatsFrom(*maker, kCopyFactor);
  // Without a hit-point modifier the copied hit points stand.
  if (const HitPointModifier* modifier = HitPointModifier::FirstEnabled()) {
    copy->SetHitPoints(static_cast<double>(modifier->CurrentValue() * 10.0f * kCopyFactor));
  }
  const SmoothLookAt* walk = maker->movement.Get();
  // Taken before the wait, so the copy starts where its maker was when the copy was made, not
  // where the maker has got to since.
  const float progress = walk != nullptr ? walk->progress : 0.0f;
  const engine::Ref<Creature> copyRef(copy);
  object->SetActive(false);

  float waited = 0.0f;
  while (waited < kCopyWait) {
    co_await engine::NextFrame();
    waited += GameClock::ScaledDelta();
  }
  // Either creature may be destroyed during the wait, so the raw pointers from before it are stale
  // and both are looked up again through their handles.
  maker = owner.Get();
  copy = copyRef.Get();
  if (maker == nullptr || !(maker->hitPoints > 0.0) || copy == nullptr) co_return;
  copy->GetGameObject().SetActive(true);
  if (SmoothLookAt* copyWalk = copy->movement.Get(); copyWalk != nullptr && !copyWalk->points.empty()) {
    copyWalk->MoveToProgress(progress);
  }
  // From here the copy belongs to the level; without this the guard would destroy it when the
  // routine ends.
  pending.Release();
  if (SessionController* session = SessionController::Instance()) session->RegisterCreature(*copy);
}

}  // namespace gamecore
