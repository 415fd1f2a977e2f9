// The player's trace of the level HUD, after each frame: the shown buttons with their screen
// rectangles when the HUD first shows ("hud: frame N: buttons pause X0 Y0 X1 Y1 | ..."); a line
// of the counters, speed, strip, goal and held-tile prompts each frame a tile comes to hand,
// followed by a line per objective row; and a line per change of the speed, the hint, the
// upgrade panel and the HUD's own visibility.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace player {

class HudTrace {
 public:
  void AfterFrame(long long frame, std::ostream& out);

 private:
  bool buttonsPrinted_ = false;
  std::uint64_t heldTile_ = 0;  // packed id of the tile last in hand, 0 for none
  std::string speed_;
  std::string hint_;
  std::string upgrades_;
  std::string shown_;
};

}  // namespace player
