// Resolution texts by width, then height.
#include "gamecore/menus/resolution_string_comparer.h"

#include "gamecore/menus/graphics_settings_panel.h"

namespace gamecore {

// Compares numbers, not characters: width 800 comes before 1280, although as text it would come
// after. With equal widths, height 1080 comes before 1200.
int ResolutionStringComparer::Compare(const std::string& a, const std::string& b) {
  const auto [aw, ah] = GraphicsSettingsPanel::ParseResolution(a);
  const auto [bw, bh] = GraphicsSettingsPanel::ParseResolution(b);
  if (aw == bw && ah == bh) return 0;
  if (aw < bw) return -1;
  if (aw != bw) return 1;
  return ah < bh ? -1 : 1;
}

}  // namespace gamecore
