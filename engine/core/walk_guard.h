// Marks a walk over a list that the walk's own callbacks may change: while the depth is above
// zero, what they destroy or end is only taken out of the list (or freed) once the walk is over.
#pragma once

namespace engine {

class WalkGuard {
 public:
  explicit WalkGuard(int& depth) : depth_(depth) { ++depth_; }
  ~WalkGuard() { --depth_; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace engine
