// SfxPool: the pooled sound sources. Stand-in with the two-dimensional and the positional
// one-shot that interaction and board code play; there is no audio to play them on yet, so
// they play nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "gamecore/core/asset_reference_hub.h"

namespace gamecore {

class SfxPool : public engine::Component {
 public:
  // The live instance, or null.
  static SfxPool* Instance();

  // Plays the clip on a free two-dimensional source; nothing for a missing clip.
  virtual void Play2D(const AudioClipRef& clip);
  // Plays the clip on a free positional source at a world position.
  virtual void PlayAt(const AudioClipRef& clip, engine::Vector3 position);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
