// Audio clips as data: a name, a sampling frequency, a channel count and interleaved sample
// frames. Clips are assets, found by their name: the game names its sounds by the clip name
// (content registers the clips it ships), so a name that was never registered is a missing clip.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

  // Registers a clip under its name (a later clip of the same name replaces the earlier one,
  // which is destroyed). data holds samples × channels values, interleaved; frequency and
  // channels are at least 1.
  static AudioClip* Create(std::string name, int frequency, int channels, std::vector<float> data);
  // A silent clip of that many sample frames.
  static AudioClip* CreateSilent(std::string name, int frequency, int channels, int samples);
  // The clip registered under the name, or null (also for the empty name).
  static AudioClip* Find(const std::string& name);
  static void Destroy(AudioClip* clip);
  static void Reset();

  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  // Sample frames (one value per channel each).
  int Samples() const;
  // Seconds of sound.
  float Length() const;

  // Fills out with interleaved values starting at sample frame offsetSamples. Reading wraps:
  // past the clip's last value it goes on from its first, and an offset beyond the clip is
  // taken modulo its length, so a buffer longer than the clip repeats it. An empty clip fills
  // zeros. Allocates nothing.
  void GetData(std::span<float> out, int offsetSamples) const;

 private:
  int frequency_;
  int channels_;
  std::vector<float> data_;
};

}  // namespace engine
