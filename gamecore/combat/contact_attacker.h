// ContactAttacker: the homing projectile. It steers toward its target's aim point on the game
// clock, hands its shots to its attacker's hit step when it touches the target (the physics
// step's trigger enter), looks for a new target near its last aim point when the target is lost,
// and goes back to the pool when spent (at once, or after its linger in unscaled time).
// ProjectileLauncher bounces from creature to creature. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
}

namespace gamecore {

class AttackerBase;
class Creature;

class ContactAttacker : public engine::Component {
 public:
  static constexpr float kDefaultSpeed = 60.0f;
  static constexpr float kRetargetDistance = 30.0f;
  static constexpr float kRetargetDegrees = 10.0f;
  // The layer projectiles fly on; it meets only the creature layer.
  static constexpr const char* kProjectileLayerName = "Projectiles";

  ContactAttacker() = default;

  engine::Ref<engine::GameObject> body;  // what moves; the projectile's own object without one
  float linger = 0.0f;
  engine::Ref<engine::Collider> contactCollider;
  engine::Ref<Creature> target;
  engine::Ref<AttackerBase> attacker;
  std::int32_t shots = 0;
  // Used instead of the attacker's hit step when the attacker no longer exists.
  std::function<void(Creature&)> callback;
  float speed = kDefaultSpeed;
  engine::Vector3 lastAimPoint;
  engine::Ref<Creature> contact;

  virtual void OnReset() {}
  virtual void HitTarget(const engine::Ref<Creature>& creature);
  virtual void OnTargetLost() { TryRetarget(); }
  virtual bool TryRetarget();
  virtual void MoveTowardTarget();
  virtual void MoveTo(engine::Vector3 point);
  virtual bool FindNewTarget();

  void Launch();
  // Between two uses: no callback, no contact, then OnReset. Runs when the pooled projectile is
  // switched off.
  void ResetState();
  void OnContact(const engine::Ref<Creature>& creature);
  void Finish();

  engine::Transform& Body() const;

 protected:
  void Update() override;
  void OnDisable() override { ResetState(); }
  void OnTriggerEnter(engine::Collider& other) override;

  // The shot loop of the base hit, with the factor.
  void DeliverShots(const engine::Ref<Creature>& creature, float factor);

 private:
  static engine::Coroutine LingerRoutine(engine::Ref<engine::GameObject> object, float seconds);
};

}  // namespace gamecore
