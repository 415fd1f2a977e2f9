// HelpContextMarker: while enabled, publishes its help-book page as the current help context
// (the most recently enabled marker wins; disabling any marker clears it), so the pause menu's
// help book opens on it; shows the help action's glyph.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class HelpContextMarker : public engine::Component {
 public:
  static constexpr std::int32_t kNoPage = 39;

  // The published page; kNoPage when none.
  static std::int32_t CurrentPage();
  static void SetCurrentPage(std::int32_t page);

  std::int32_t Page = kNoPage;
  engine::Ref<engine::ui::Image> HelpGlyph;
  engine::Ref<engine::ui::Image> HelpPadGlyph;  // gamepad presentation only

  void RefreshGlyphs();

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription bindingsSubscription_;
};

}  // namespace gamecore
