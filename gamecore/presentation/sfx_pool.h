// SfxPool: the game's one-shot sounds on a fixed set of pooled sources made at wake: 20
// positional sound objects moved to the place of the sound and 5 two-dimensional sources. A
// sound takes the first free source of its kind and gives it back (at the end of the list) once
// it has stopped; with every source of a kind busy the sound is not played. A missing clip (an
// empty name, or one no clip is registered under) takes no source.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "engine/math/vector3.h"
#include "gamecore/core/asset_reference_hub.h"

namespace gamecore {

class SfxPool : public engine::Component {
 public:
  static constexpr int kPositionalCapacity = 20;
  static constexpr int kFlatCapacity = 5;

  // Set by the scene: templates of the sound objects, each carrying an AudioSource.
  engine::PrefabRef PositionalPrefab;
  engine::PrefabRef FlatPrefab;

  // The component that woke last, or null; callers test it first.
  static SfxPool* Instance();

  // Plays the clip once at the position on the first free positional source; pitch is the
  // engine's time scale at this moment when scaledPitch is set, else 1.
  void PlayAt(engine::Vector3 position, const AudioClipRef& clip, bool scaledPitch);
  virtual void PlayAt(engine::Vector3 position, const AudioClipRef& clip);
  // Plays the clip once on the first free two-dimensional source; pitch and place stay as the
  // source has them.
  virtual void Play2D(const AudioClipRef& clip);

  // Free sources, first free first (a playing source is in neither list).
  std::size_t FreePositionalCount() const { return PositionalSources.size(); }
  std::size_t FreeFlatCount() const { return FlatSources.size(); }

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Coroutine ReleaseWhenStopped(engine::Ref<engine::GameObject> object, engine::Ref<engine::AudioSource> source);

  std::vector<engine::Ref<engine::GameObject>> PositionalSources;
  std::vector<engine::Ref<engine::AudioSource>> FlatSources;
};

}  // namespace gamecore
