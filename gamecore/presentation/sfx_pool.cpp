// The sound pool: sources lent first-in first-out and returned when they stop.
#include "gamecore/presentation/sfx_pool.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/coro/waits.h"

namespace gamecore {

// Lends ready-made audio sources from two lists, one for sounds at a position and one for flat
// sounds. Awake claims the scene instance and fills both lists. A play call takes the front source
// out, starts it and leaves it to ReleaseWhenStopped, which puts it at the back once it is silent.
// A lent source is therefore not in its list, and a request that finds the list empty is dropped.
SfxPool* SfxPool::Instance() { return engine::SceneInstance<SfxPool>::Get(); }

void SfxPool::Reset() { engine::SceneInstance<SfxPool>::Reset(); }

void SfxPool::Awake() {
  engine::SceneInstance<SfxPool>::Claim(this);
  PositionalSources.reserve(kPositionalCapacity);
  FlatSources.reserve(kFlatCapacity);
  // A pool whose prefab of a kind is not set has no sources of that kind.
  for (int i = 0; PositionalPrefab.IsValid() && i < kPositionalCapacity; ++i) {
    PositionalSources.emplace_back(engine::Instantiate(PositionalPrefab, &GetGameObject()));
  }
  for (int i = 0; FlatPrefab.IsValid() && i < kFlatCapacity; ++i) {
    engine::GameObject* object = engine::Instantiate(FlatPrefab, &GetGameObject());
    FlatSources.emplace_back(object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr);
  }
}

void SfxPool::OnDestroy() { engine::SceneInstance<SfxPool>::Release(this); }

void SfxPool::PlayAt(engine::Vector3 position, const AudioClipRef& clip, bool scaledPitch) {
  if (PositionalSources.empty()) return;
  // The clip is looked up before a source is taken, so an unknown clip costs the pool nothing.
  engine::AudioClip* sound = engine::AudioClip::Find(clip);
  if (sound == nullptr) return;
  engine::Ref<engine::GameObject> object = PositionalSources.front();
  PositionalSources.erase(PositionalSources.begin());
  object->GetTransform().SetPosition(position);
  engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
  source->clip = sound;
  // Pitch is set on every play because the source may still carry the last one's. It is read once:
  // a time scale of 0.5 gives pitch 0.5 until the sound ends.
  source->SetPitch(scaledPitch ? engine::Time::TimeScale() : 1.0f);
  source->Play();
  StartCoroutine(ReleaseWhenStopped(object, source));
}

void SfxPool::PlayAt(engine::Vector3 position, const AudioClipRef& clip) { PlayAt(position, clip, false); }

void SfxPool::Play2D(const AudioClipRef& clip) {
  if (FlatSources.empty()) return;
  engine::AudioClip* sound = engine::AudioClip::Find(clip);
  if (sound == nullptr) return;
  engine::Ref<engine::AudioSource> source = FlatSources.front();
  FlatSources.erase(FlatSources.begin());
  source->clip = sound;
  source->Play();
  StartCoroutine(ReleaseWhenStopped(nullptr, source));
}

engine::Coroutine SfxPool::ReleaseWhenStopped(engine::Ref<engine::GameObject> object,
                                              engine::Ref<engine::AudioSource> source) {
  while (source && source->IsPlaying()) co_await engine::NextFrame();
  // A source destroyed during the wait is not put back, so its list stays one shorter.
  if (!source) co_return;
  source->Stop();
  source->clip = nullptr;
  // Play2D passes no object, so an empty id sends the source to the flat list.
  if (object.Id().IsNone()) {
    FlatSources.push_back(source);
  } else {
    PositionalSources.push_back(object);
  }
}

}  // namespace gamecore
