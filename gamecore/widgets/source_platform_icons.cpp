// The platform icon table.
#include "gamecore/widgets/source_platform_icons.h"

#include <initializer_list>

#include "engine/core/scene_instance.h"

namespace gamecore {
namespace {
// Picks one of three sprites by testing two platform codes against fixed groups, and makes the
// component reachable through a shared instance claimed on wake.
bool In(std::int32_t code, std::initializer_list<std::int32_t> group) {
  for (std::int32_t c : group) {
    if (c == code) return true;
  }
  return false;
}
}  // namespace

SourcePlatformIcons* SourcePlatformIcons::Instance() { return engine::SceneInstance<SourcePlatformIcons>::Get(); }
void SourcePlatformIcons::Reset() { engine::SceneInstance<SourcePlatformIcons>::Reset(); }
void SourcePlatformIcons::Awake() { engine::SceneInstance<SourcePlatformIcons>::Claim(this); }

// The viewer's group decides which group the entry is tested against. Viewer 32 with entry 1024
// gives Third, viewer 8 with entry 32 gives Second, and viewer 128 with entry 32 gives First.
engine::ui::Sprite* SourcePlatformIcons::IconFor(std::int32_t viewerCode, std::int32_t entryCode) const {
  if (In(viewerCode, {32, 1024})) return In(entryCode, {32, 1024}) ? Third.Get() : Second.Get();
  if (In(viewerCode, {8, 16, 2048})) return In(entryCode, {8, 16, 2048}) ? First.Get() : Second.Get();
  return In(entryCode, {8, 32, 128, 1024, 2048}) ? First.Get() : Second.Get();
}

}  // namespace gamecore
