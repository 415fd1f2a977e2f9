// SmoothLookAt: walks its object along a path of points on game time and turns it along the
// current segment. Its owner drives it (Step each frame, or MoveToProgress to place it); it has
// no frame message of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SmoothLookAt : public engine::Component {
 public:
  // True: face the full direction of the segment; false: turn about the vertical axis only.
  bool FaceAlongSlope = false;
  float distance = 0.0f;  // travelled along the path
  float progress = 0.0f;  // distance / PathLength, written by Step
  float speed = 0.0f;     // world units per game-clock second
  std::int32_t SegmentIndex = 0;  // the point that starts the current segment
  std::vector<engine::Vector3> points;
  float PathLength = 0.0f;  // stored by SetPath

  // Replaces the points and stores their length; distance, progress and segment stay.
  void SetPath(const std::vector<engine::Vector3>& path);
  // Places and turns the object at fraction x PathLength along the path (which must hold a
  // point); progress is left as it is.
  void MoveToProgress(float fraction);
  // Advances by speed x the game clock's scaled delta; true once within 1 unit of the end.
  bool Step();
  void ResetProgress() { SegmentIndex = 0, distance = 0.0f, progress = 0.0f; }
  void ResetSegment() { SegmentIndex = 0; }
  void SetSpeed(float value) { speed = value; }
  float SetDuration(float seconds) { return speed = PathLength / seconds; }
  float Progress() const { return progress; }
  float DistanceTravelled() const { return distance; }
  float RemainingDistance() const { return PathLength - distance; }
  float ComputePathLength() const;
  // Takes over the other's place on its path and moves there.
  void CopyFrom(const SmoothLookAt& other);

 private:
  void TurnAlongSegment();
};

}  // namespace gamecore
