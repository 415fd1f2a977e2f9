// SmoothLookAt: placing, stepping and turning along the path.
#include "gamecore/presentation/smooth_look_at.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Moves an object along a polyline at a set speed and keeps it facing the segment it is on.
// SetPath stores the points and their summed length, which MoveToProgress uses to turn a fraction
// into a place and Step uses to turn distance into progress. SegmentIndex carries the position in
// the path from one Step to the next, so new points under an old index continue from that index
// until a reset or MoveToProgress.
void SmoothLookAt::SetPath(const std::vector<engine::Vector3>& path) {
  points.assign(path.begin(), path.end());
  PathLength = ComputePathLength();
}

float SmoothLookAt::ComputePathLength() const {
  float length = 0.0f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) length += (points[i + 1] - points[i]).Magnitude();
  return length;
}

// Uses up the distance segment by segment. With points at 0, 3 and 10 on one axis and fraction
// 0.5, remaining is 5; the first segment takes 3, and the last 2 place the object at 5 with
// SegmentIndex 1.
void SmoothLookAt::MoveToProgress(float fraction) {
  float remaining = fraction * PathLength;
  distance = remaining;
  engine::Vector3 position = points.at(0);
  SegmentIndex = 0;
  const auto last = static_cast<std::int32_t>(points.size()) - 1;
  while (SegmentIndex < last) {
    const engine::Vector3 a = points[static_cast<std::size_t>(SegmentIndex)];
    const engine::Vector3 b = points[static_cast<std::size_t>(SegmentIndex) + 1];
    const float length = (b - a).Magnitude();
    if (remaining <= length) {
      position = a + (b - a).Normalized() * remaining;
      break;
    }
    position = b;
    ++SegmentIndex;
    remaining -= length;
  }
  // A fraction above 1 runs off the last segment and ends on the last point.
  if (SegmentIndex == last) position = points.back();
  GetTransform().SetPosition(position);
  TurnAlongSegment();
}

bool SmoothLookAt::Step() {
  if (points.empty()) return false;
  engine::Vector3 position = GetTransform().Position();
  const float step = speed * GameClock::ScaledDelta();
  float remaining = step;
  const auto last = static_cast<std::int32_t>(points.size()) - 1;
  while (SegmentIndex < last) {
    const engine::Vector3 a = points[static_cast<std::size_t>(SegmentIndex)];
    const engine::Vector3 b = points[static_cast<std::size_t>(SegmentIndex) + 1];
    // Measured from the object's present place, not from a, because earlier steps may have covered
    // part of the segment.
    const float gap = (b - position).Magnitude();
    if (remaining <= gap) {
      position = position + (b - a).Normalized() * remaining;
      break;
    }
    position = b;
    ++SegmentIndex;
    remaining -= gap;
  }
  if (SegmentIndex == last && remaining > 0.0f) position = points.back();
  distance += step;
  progress = distance / PathLength;
  GetTransform().SetPosition(position);
  // Compares squared lengths, which avoids a root. The final step returns before turning, so the
  // object keeps its last facing.
  if ((position - points.back()).SqrMagnitude() < 1.0f) return true;
  TurnAlongSegment();
  return false;
}

void SmoothLookAt::TurnAlongSegment() {
  const auto index = static_cast<std::size_t>(SegmentIndex);
  if (index + 1 >= points.size()) return;
  const engine::Vector3 a = points[index];
  const engine::Vector3 b = points[index + 1];
  if (FaceAlongSlope) {
    GetTransform().SetRotation(engine::Quaternion::LookRotation((b - a).Normalized(), engine::Vector3::Up()));
    return;
  }
  const engine::Vector3 d{b.x - a.x, 0.0f, b.z - a.z};
  // A nearly vertical segment, at most 0.01 units long on the ground plane, gives no usable
  // heading, so the rotation stays.
  if (d.x * d.x + d.z * d.z <= 1e-4f) return;
  GetTransform().SetRotation(engine::Quaternion::LookRotation(d.Normalized(), engine::Vector3::Up()));
}

void SmoothLookAt::CopyFrom(const SmoothLookAt& other) {
  distance = other.distance;
  progress = other.progress;
  SegmentIndex = other.SegmentIndex;
  points.clear();
  points.insert(points.end(), other.points.begin(), other.points.end());
  PathLength = other.PathLength;
  // Recomputes distance and SegmentIndex from the copied progress, replacing the values assigned
  // above.
  MoveToProgress(progress);
}

}  // namespace gamecore
