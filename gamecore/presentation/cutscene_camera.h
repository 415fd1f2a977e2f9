// CutsceneCamera: a developer component that plays one of up to nine timelines on the camera
// rig's director (Left Ctrl + 1..9), with the rig's camera brain on, and gives the camera back
// (Left Ctrl + 0). It reads keys in every input context, so it is placed in development
// builds only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/timeline/playable_director.h"

namespace gamecore {

class CutsceneCamera : public engine::Component {
 public:
  std::vector<engine::Ref<engine::PlayableAsset>> Timelines;

  // Saves the rig's pose, suspends it and plays the timeline at index; nothing for an index
  // beyond the list. A missing asset at the index throws std::invalid_argument (the rig stays
  // suspended). No rig, or no director or brain on it: a missing-reference error.
  void Play(int index);
  // Stops and disables the director, disables the brain and restores the rig's pose at once.
  void Stop();

 protected:
  void Update() override;
};

}  // namespace gamecore
