// Timelines as data: playable assets, the director that plays one on its object, and the camera
// brain that lets a timeline's virtual cameras drive the view. Tracks are not evaluated: a play
// and a stop are recorded (the director's log) and the director reports what it plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class PlayableAsset : public Object {
 public:
  explicit PlayableAsset(std::string name) : Object(std::move(name)) {}
  static PlayableAsset* Create(std::string name);
  static void Destroy(PlayableAsset* asset);
  static void Reset();
};

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

class PlayableDirector : public Component {
 public:
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  // Plays the asset with the wrap mode; a missing asset throws std::invalid_argument and
  // nothing plays.
  void Play(PlayableAsset* asset, DirectorWrapMode mode);
  void Stop();
  bool IsPlaying() const { return playing_; }
  PlayableAsset* PlayingAsset() const { return asset_.Get(); }

  struct Record {
    std::int64_t frame = 0;
    bool play = false;  // false: a stop
    std::string asset;
  };
  static const std::vector<Record>& Log();
  static void Reset();

 private:
  Ref<PlayableAsset> asset_;
  bool playing_ = false;
};

// The component that hands the camera to a timeline's virtual cameras while it is enabled.
class CameraBrain : public Component {};

}  // namespace engine
