// TimedEffectBase: a short, restartable state an attack puts on a creature (burn, corrosion,
// mark, slow). Idle until started; runs until its own update says it is done.
#pragma once

#include "engine/core/object.h"

namespace gamecore {

class Creature;

class TimedEffectBase {
 public:
  explicit TimedEffectBase(Creature& owner);
  virtual ~TimedEffectBase() = default;
  TimedEffectBase(const TimedEffectBase&) = delete;
  TimedEffectBase& operator=(const TimedEffectBase&) = delete;

  bool running = false;

  // Called by the owner every frame: while running, updates, and ends the effect when the
  // update says so.
  virtual void Tick();
  virtual void OnStart(int sourceId) = 0;
  virtual bool OnUpdate() = 0;
  virtual void OnEnd() = 0;

  // Starts an idle effect; nothing while it runs.
  void Start(int sourceId);
  bool IsRunning() const { return running; }
  Creature* Owner() const;

 protected:
  engine::Ref<Creature> owner_;
};

}  // namespace gamecore
