// Display: the connected displays as the host reports them, each with its native size.
#pragma once

#include <vector>

namespace engine {

struct DisplayInfo {
  int systemWidth = 0;
  int systemHeight = 0;
};

class Display {
 public:
  // In the host's order; one 1920 x 1080 display until the host says otherwise.
  static const std::vector<DisplayInfo>& Displays();
  static void SetDisplays(std::vector<DisplayInfo> displays);  // host side
  static void Reset();
};

}  // namespace engine
