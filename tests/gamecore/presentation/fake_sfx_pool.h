// A sound pool that records the clips it is asked to play, in order: the two-dimensional ones and
// the positional ones apart.
#pragma once

#include <vector>

#include "gamecore/presentation/sfx_pool.h"

namespace gamecore::testing {

class FakeSfxPool : public SfxPool {
 public:
  std::vector<AudioClipRef> played;
  std::vector<AudioClipRef> playedAt;
  void Play2D(const AudioClipRef& clip) override { played.push_back(clip); }
  void PlayAt(engine::Vector3 /*position*/, const AudioClipRef& clip) override { playedAt.push_back(clip); }
  const std::vector<AudioClipRef>& Played() const { return played; }
};

}  // namespace gamecore::testing
