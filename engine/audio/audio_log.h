// The audio log: what the audio sources would make heard, frame by frame (plays with their
// clip, place or two-dimensional, pitch and start sample; stops; volume changes). The player
// prints it, tests read it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

struct AudioLogEntry {
  enum class Kind { Play, Stop, Volume };
  Kind kind = Kind::Play;
  std::int64_t frame = 0;
  std::string clip;
  bool spatial = false;
  Vector3 position;     // plays of positional sources
  float pitch = 1.0f;   // plays
  int startSample = 0;  // plays
  float volume = 0.0f;  // volume changes
  std::uint64_t source = 0;  // which source (its object id, packed)
};

class AudioLog {
 public:
  static void Add(AudioLogEntry entry);
  static const std::vector<AudioLogEntry>& Entries();
  // The last play entry of that source, when it was logged in this frame; null otherwise.
  static AudioLogEntry* PlayThisFrame(std::uint64_t source);
  static void Clear();
  static void Reset();
};

}  // namespace engine
