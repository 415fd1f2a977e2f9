// SfxPool: the pooled sound sources. Stand-in with the two-dimensional one-shot that
// interaction code plays; there is no audio to play it on yet, so it plays nothing.
#pragma once

#include "engine/core/component.h"
#include "gamecore/core/asset_reference_hub.h"

namespace gamecore {

class SfxPool : public engine::Component {
 public:
  // The live instance, or null.
  static SfxPool* Instance();

  // Plays the clip on a free two-dimensional source; nothing for a missing clip.
  virtual void Play2D(const AudioClipRef& clip);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
