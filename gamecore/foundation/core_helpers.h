// Answers many parts ask the same way: which logical pad button confirms and which cancels on
// this platform, the angle a stick points at, the folder for saved data, and whether the game
// runs on a handheld.
//
// The platform's answers come through PlatformQueries, which the platform facade provides when
// it starts (the foundation cannot reach the platform layer itself). Without them every
// answer is false, as the facade answers with no back-end registered.
#pragma once

#include <functional>
#include <string>

namespace gamecore {

class CoreHelpers {
 public:
  // The input library's logical buttons of the two face buttons.
  static constexpr int kSouthFaceButton = 1;
  static constexpr int kEastFaceButton = 2;
  // Radius of the stick's dead zone, and the value returned inside it (outside 0..360).
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kNoStickAngle = 1000.0f;
  // Appended directly to the persistent data path.
  static constexpr const char* kSaveSubPath = "/Saves";

  struct PlatformQueries {
    std::function<bool()> isStandardConfirmLayout;
    std::function<bool()> isHandheld;
  };
  static void SetPlatformQueries(PlatformQueries queries);

  // South face when the platform uses the standard confirm layout, else east face.
  static int ConfirmButtonId();
  // The other one.
  static int CancelButtonId();
  // Degrees in [0, 360) counter-clockwise from +x (90 along +y); kNoStickAngle inside the dead
  // zone.
  static float StickAngleDegrees(float x, float y);
  static std::string SaveDirectoryPath();
  static bool IsHandheld();

  static void Reset();

 private:
  static PlatformQueries& Queries();
};

}  // namespace gamecore
