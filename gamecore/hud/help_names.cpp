// The help book's keys.
#include "gamecore/hud/help_names.h"

#include <stdexcept>

namespace gamecore::help_names {
namespace {

// Turns a page number into localization keys through one bounds-checked name lookup, so page 1
// with block 2 gives "help.placing.2" and page 39 throws std::out_of_range.
const char* PageName(int page) {
  if (page < 0 || page >= kPageCount) throw std::out_of_range("help page " + std::to_string(page));
  return kPageNames[static_cast<std::size_t>(page)];
}

}  // namespace

std::string PageTitleKey(int page) { return std::string("help.title.") + PageName(page); }
std::string BlockKey(int page, int n) { return std::string("help.") + PageName(page) + "." + std::to_string(n); }

}  // namespace gamecore::help_names
