// SfxPool: the pooled two-dimensional sound sources. A small stand-in until the presentation
// code builds the pool: like the engine's other playing stand-ins it records what it would
// play, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class SfxPool : public engine::Component {
 public:
  static SfxPool* Instance() { return engine::SceneInstance<SfxPool>::Get(); }

  // Plays the clip once on a free two-dimensional source.
  void Play2D(const std::string& clip) { played_.push_back(clip); }
  // The clips played, in order (the pool's audio log).
  const std::vector<std::string>& Played() const { return played_; }

  static void Reset() { engine::SceneInstance<SfxPool>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<SfxPool>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<SfxPool>::Release(this); }

 private:
  std::vector<std::string> played_;
};

}  // namespace gamecore
