// The shared helpers.
#include "gamecore/foundation/core_helpers.h"

#include <cmath>

#include "engine/core/application.h"

namespace gamecore {
namespace {
bool Ask(const std::function<bool()>& query) { return query ? query() : false; }
}  // namespace

CoreHelpers::PlatformQueries& CoreHelpers::Queries() {
  static PlatformQueries queries;
  return queries;
}

void CoreHelpers::SetPlatformQueries(PlatformQueries queries) { Queries() = std::move(queries); }

int CoreHelpers::ConfirmButtonId() {
  return Ask(Queries().isStandardConfirmLayout) ? kSouthFaceButton : kEastFaceButton;
}

int CoreHelpers::CancelButtonId() {
  return Ask(Queries().isStandardConfirmLayout) ? kEastFaceButton : kSouthFaceButton;
}

float CoreHelpers::StickAngleDegrees(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (length < kStickDeadZone) return kNoStickAngle;
  // atan2 in double, narrowed to float before scaling to degrees: the float result depends on
  // this order.
  const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  float degrees = radians * 57.29578f;
  if (degrees < 0.0f) degrees += 360.0f;
  // A direction a hair below +x rounds up to exactly 360 in float; it points along +x, and
  // callers that index sectors by the angle rely on staying under 360.
  if (degrees >= 360.0f) degrees = 0.0f;
  return degrees;
}

std::string CoreHelpers::SaveDirectoryPath() {
  return engine::Application::PersistentDataPath().string() + kSaveSubPath;
}

bool CoreHelpers::IsHandheld() { return Ask(Queries().isHandheld); }

void CoreHelpers::Reset() { Queries() = PlatformQueries{}; }

}  // namespace gamecore
