// Video clips as data: a named asset with a length in seconds. Nothing is decoded; players
// record what they would show.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

class VideoClip : public Object {
 public:
  VideoClip(std::string name, double length) : Object(std::move(name)), length_(length) {}

  static VideoClip* Create(std::string name, double length = 1.0);
  static void Destroy(VideoClip* clip);
  static void Reset();

  double Length() const { return length_; }

 private:
  double length_;
};

}  // namespace engine
