// Rigid bodies as data: the forces added to them are recorded, nothing moves them (there are no
// dynamics). Once a frame, in the physics step, every enabled component on an object with an
// enabled rigid body that is a PhysicsStepReceiver gets OnPhysicsStep (bodies in the order they
// were enabled, components in their object's order); Time::FixedDeltaTime is the step it
// stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody : public Component {
 public:
  struct AddedForce {
    Vector3 force;
    std::int64_t frame = 0;  // Time::FrameCount when it was added
  };

  float mass = 1.0f;
  bool useGravity = true;

  void AddForce(Vector3 force);
  const std::vector<AddedForce>& AddedForces() const { return forces_; }

  // The enabled bodies, first enabled first.
  static const std::vector<Rigidbody*>& Live();
  // Sends OnPhysicsStep as described above; the physics step calls it.
  static void StepReceivers();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<AddedForce> forces_;
};

// A component that runs in the physics step of its object's rigid body.
class PhysicsStepReceiver {
 public:
  virtual ~PhysicsStepReceiver() = default;
  virtual void OnPhysicsStep() = 0;
};

}  // namespace engine
