// The audio log's entries.
#include "engine/audio/audio_log.h"

#include "engine/core/time.h"

namespace engine {
namespace {

std::vector<AudioLogEntry>& Log() {
  static std::vector<AudioLogEntry> entries;
  return entries;
}

}  // namespace

void AudioLog::Add(AudioLogEntry entry) { Log().push_back(std::move(entry)); }

const std::vector<AudioLogEntry>& AudioLog::Entries() { return Log(); }

// Searches from the newest entry backwards and gives up at the first one from another frame, which
// relies on entries being appended in frame order. The pointer reaches into the log's vector, so
// use it before the next Add or Clear.
AudioLogEntry* AudioLog::PlayThisFrame(std::uint64_t source) {
  for (auto it = Log().rbegin(); it != Log().rend(); ++it) {
    if (it->frame != Time::FrameCount()) return nullptr;
    if (it->source == source && it->kind == AudioLogEntry::Kind::Play) return &*it;
  }
  return nullptr;
}

void AudioLog::Clear() { Log().clear(); }
void AudioLog::Reset() { Log().clear(); }

}  // namespace engine
