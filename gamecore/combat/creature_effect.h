// CreatureEffect: a lasting trait of a creature (armour, a shield, growth and the rest). The
// creature owns its effects, keeps them in attach order and tells them of its frames and of its
// death, its leaving and its destruction.
#pragma once

#include "engine/core/object.h"

namespace gamecore {

class Creature;

class CreatureEffect {
 public:
  virtual ~CreatureEffect() = default;
  CreatureEffect() = default;
  CreatureEffect(const CreatureEffect&) = delete;
  CreatureEffect& operator=(const CreatureEffect&) = delete;

  // Stores the owner; every kind then does its own set-up.
  virtual void Attach(Creature& owner);
  // Each frame while the owner has hit points above 0.
  virtual void Tick() {}
  virtual void OnOwnerKilled() {}
  // When the owner is killed (after OnOwnerKilled) and when it reaches the end of its path.
  virtual void OnOwnerGone() {}
  virtual void OnOwnerDestroyed() {}
  virtual bool IsActive() const = 0;
  virtual void Expire() = 0;

  Creature* Owner() const;

 protected:
  engine::Ref<Creature> owner_;
};

}  // namespace gamecore
