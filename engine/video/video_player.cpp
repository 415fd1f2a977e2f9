// Video clips and the player's record.
#include "engine/video/video_player.h"

#include <memory>

#include "engine/core/asset_store.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Clips are held by the asset store, while each Play with a live clip sets the playing flag and
// appends a record to one log shared by the players. Start goes through Play when playOnAwake is
// set, and Stop clears the flag without touching the log.
std::vector<VideoPlayer::Record>& Records() {
  static std::vector<VideoPlayer::Record> records;
  return records;
}

}  // namespace

VideoClip* VideoClip::Create(std::string name, double length) {
  return AssetStore<VideoClip>::Add(std::make_unique<VideoClip>(std::move(name), length));
}
void VideoClip::Destroy(VideoClip* clip) { AssetStore<VideoClip>::Destroy(clip); }
void VideoClip::Reset() { AssetStore<VideoClip>::Reset(); }

void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::Play() {
  const VideoClip* shown = clip.Get();
  // Without a clip nothing changes, so a flag set by an earlier Play stays set.
  if (shown == nullptr) return;
  playing_ = true;
  const RenderTexture* target = targetTexture.Get();
  const ObjectId id = Id();
  // Name and size are captured now, and a repeated Play adds another record even while already
  // playing.
  Records().push_back({Time::FrameCount(), (std::uint64_t{id.generation} << 32) | id.slot, shown->Name(),
                       target != nullptr ? target->Width() : 0, target != nullptr ? target->Height() : 0, isLooping,
                       audioOutput});
}

void VideoPlayer::Stop() { playing_ = false; }

const std::vector<VideoPlayer::Record>& VideoPlayer::Log() { return Records(); }
void VideoPlayer::Reset() { Records().clear(); }

}  // namespace engine
