// Playable assets and the director's record.
#include "engine/timeline/playable_director.h"

#include <memory>
#include <stdexcept>

#include "engine/core/asset_store.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Keeps one log, shared by all directors, of the frames on which plays and stops happened, and
// passes the creation and destruction of playable assets to their store. Clearing the log does not
// stop a director.
std::vector<PlayableDirector::Record>& Records() {
  static std::vector<PlayableDirector::Record> records;
  return records;
}

}  // namespace

PlayableAsset* PlayableAsset::Create(std::string name) {
  return AssetStore<PlayableAsset>::Add(std::make_unique<PlayableAsset>(std::move(name)));
}
void PlayableAsset::Destroy(PlayableAsset* asset) { AssetStore<PlayableAsset>::Destroy(asset); }
void PlayableAsset::Reset() { AssetStore<PlayableAsset>::Reset(); }

void PlayableDirector::Play(PlayableAsset* asset, DirectorWrapMode mode) {
  // Checked before any field changes, so a failed call leaves the current play and the log as they
  // were.
  if (asset == nullptr) throw std::invalid_argument("asset: the playable asset to play is missing");
  extrapolationMode = mode;
  asset_ = asset;
  playing_ = true;
  Records().push_back({Time::FrameCount(), true, asset->Name()});
}

void PlayableDirector::Stop() {
  // A stop is logged only while playing, with an empty name if the asset reference no longer
  // resolves.
  if (playing_) Records().push_back({Time::FrameCount(), false, asset_ ? asset_->Name() : std::string()});
  playing_ = false;
}

const std::vector<PlayableDirector::Record>& PlayableDirector::Log() { return Records(); }
void PlayableDirector::Reset() { Records().clear(); }

}  // namespace engine
