// The sound pool's instance.
#include "gamecore/presentation/sfx_pool.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

SfxPool* SfxPool::Instance() { return engine::SceneInstance<SfxPool>::Get(); }

void SfxPool::Play2D(const AudioClipRef& /*clip*/) {}
void SfxPool::PlayAt(const AudioClipRef& /*clip*/, engine::Vector3 /*position*/) {}

void SfxPool::Reset() { engine::SceneInstance<SfxPool>::Reset(); }

void SfxPool::Awake() { engine::SceneInstance<SfxPool>::Claim(this); }
void SfxPool::OnDestroy() { engine::SceneInstance<SfxPool>::Release(this); }

}  // namespace gamecore
