/*
 * Keeps the latest value of each named parameter and appends every accepted set to the shared
 * audio log, even one that repeats the current value. Values are stored unclamped, and the entries
 * leave source at 0.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_log.h"
#include "engine/core/time.h"

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  if (name.empty()) return false;
  parameters_[name] = decibels;
  AudioLogEntry entry;
  entry.kind = AudioLogEntry::Kind::Volume;
  entry.frame = Time::FrameCount();
  entry.clip = name;
  entry.volume = decibels;
  AudioLog::Add(entry);
  return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
