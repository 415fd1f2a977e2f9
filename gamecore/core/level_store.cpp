// LevelStore stand-in: the current record.
#include "gamecore/core/level_store.h"

namespace gamecore {
namespace {

LevelRecord& Current() {
  static LevelRecord current;
  return current;
}

}  // namespace

LevelRecord& LevelStore::GetCurrent() { return Current(); }
void LevelStore::Reset() { Current() = LevelRecord{}; }

}  // namespace gamecore
