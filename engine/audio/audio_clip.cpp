// Audio clips and their name lookup.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/asset_store.h"

namespace engine {
namespace {

// Keeps audio clips in a store and finds them by name through this map of references. Create,
// Find, Destroy and Reset keep map and store in step, while the rest reads a clip's interleaved
// samples.
std::unordered_map<std::string, Ref<AudioClip>>& ByName() {
  static std::unordered_map<std::string, Ref<AudioClip>> clips;
  return clips;
}

}  // namespace

// Rate and channel count are raised to at least 1, since the length calculations divide by them.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : Object(std::move(name)),
      frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)),
      data_(std::move(data)) {}

AudioClip* AudioClip::Create(std::string name, int frequency, int channels, std::vector<float> data) {
  // A name belongs to one clip: creating it again destroys the earlier clip, so old pointers must
  // not be used.
  if (AudioClip* old = Find(name)) Destroy(old);
  // Copied before the name is moved away below.
  std::string key = name;
  AudioClip* clip = AssetStore<AudioClip>::Add(
      std::make_unique<AudioClip>(std::move(name), frequency, channels, std::move(data)));
  ByName()[key] = clip;
  return clip;
}

AudioClip* AudioClip::CreateSilent(std::string name, int frequency, int channels, int samples) {
  // A negative sample count gives an empty clip; 100 samples in 2 channels give 200 floats.
  std::vector<float> data(static_cast<std::size_t>(std::max(0, samples)) * static_cast<std::size_t>(std::max(1, channels)),
                          0.0f);
  return Create(std::move(name), frequency, channels, std::move(data));
}

AudioClip* AudioClip::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = ByName().find(name);
  return it == ByName().end() ? nullptr : it->second.Get();
}

void AudioClip::Destroy(AudioClip* clip) {
  if (clip == nullptr) return;
  auto it = ByName().find(clip->Name());
  // Comparing ids keeps the entry when the name now refers to another clip.
  if (it != ByName().end() && it->second.Id() == clip->Id()) ByName().erase(it);
  AssetStore<AudioClip>::Destroy(clip);
}

void AudioClip::Reset() {
  ByName().clear();
  AssetStore<AudioClip>::Reset();
}

// Counts per channel and drops an incomplete last frame: 5 floats in 2 channels give 2.
int AudioClip::Samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }

float AudioClip::Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency_); }

void AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (data_.empty()) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  const std::size_t size = data_.size();
  long long start = static_cast<long long>(offsetSamples) * channels_;
  start %= static_cast<long long>(size);
  // The remainder keeps the sign of a negative offset. With 6 floats in 2 channels, offset -1
  // becomes -2, then index 4.
  if (start < 0) start += static_cast<long long>(size);
  std::size_t at = static_cast<std::size_t>(start);
  for (float& value : out) {
    value = data_[at];
    if (++at == size) at = 0;
  }
}

}  // namespace engine
