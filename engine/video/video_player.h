// The video player component: plays a clip into a render texture. Frames are not decoded: each
// start of playback is recorded (the video log) with the clip, the target texture's size and the
// play flags, and the player reports what it plays.
//
// With playOnAwake set, playback starts in the player's Start (so a clip given right after the
// player was made still plays); Play starts it at once. A player that is disabled stops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"
#include "engine/video/video_clip.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  Ref<VideoClip> clip;
  Ref<RenderTexture> targetTexture;
  bool playOnAwake = true;
  bool isLooping = false;
  // False: the clip's sound is not played.
  bool audioOutput = true;

  // Starts playback of clip into targetTexture; nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_ && clip.Get() != nullptr; }

  struct Record {
    std::int64_t frame = 0;
    std::uint64_t player = 0;  // the player's packed object id
    std::string clip;
    int width = 0;  // the target texture's size; 0 without one
    int height = 0;
    bool looping = false;
    bool audio = false;
  };
  static const std::vector<Record>& Log();
  static void Reset();

 protected:
  void Start() override;
  void OnDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
};

}  // namespace engine
