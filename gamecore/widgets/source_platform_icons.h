// The icon of the platform an online result entry came from, as the viewer's platform sees it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class SourcePlatformIcons : public engine::Component {
 public:
  // The component that woke last; none before.
  static SourcePlatformIcons* Instance();

  engine::Ref<engine::ui::Sprite> First;
  engine::Ref<engine::ui::Sprite> Second;
  engine::Ref<engine::ui::Sprite> Third;

  engine::ui::Sprite* IconFor(std::int32_t viewerCode, std::int32_t entryCode) const;

  static void Reset();

 protected:
  void Awake() override;
};

}  // namespace gamecore
