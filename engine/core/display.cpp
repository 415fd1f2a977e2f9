// The connected displays as host data.
#include "engine/core/display.h"

namespace engine {
namespace {

std::vector<DisplayInfo>& List() {
  static std::vector<DisplayInfo> displays = {{1920, 1080}};
  return displays;
}

}  // namespace

const std::vector<DisplayInfo>& Display::Displays() { return List(); }
void Display::SetDisplays(std::vector<DisplayInfo> displays) { List() = std::move(displays); }
void Display::Reset() { List() = {{1920, 1080}}; }

}  // namespace engine
