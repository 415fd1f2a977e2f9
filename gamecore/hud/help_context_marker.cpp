// HelpContextMarker: the published help page and the help glyphs.
#include "gamecore/hud/help_context_marker.h"

#include "engine/core/game_object.h"
#include "gamecore/hud/hud_glyphs.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// One value shared by all markers. Being a function-local static, it is set to kNoPage on first
// use, whichever accessor comes first.
std::int32_t& PublishedPage() {
  static std::int32_t page = HelpContextMarker::kNoPage;
  return page;
}

}  // namespace

std::int32_t HelpContextMarker::CurrentPage() { return PublishedPage(); }
void HelpContextMarker::SetCurrentPage(std::int32_t page) { PublishedPage() = page; }
void HelpContextMarker::Reset() { PublishedPage() = kNoPage; }

void HelpContextMarker::OnEnable() {
  RefreshGlyphs();
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HelpContextMarker::RefreshGlyphs>(this));
  // The marker enabled last wins, as its page overwrites the one published before.
  PublishedPage() = Page;
}

void HelpContextMarker::OnDisable() {
  bindingsSubscription_ = engine::Subscription();
  // Clears the value without comparing it to Page. When one marker replaces another, the old one
  // must be disabled before the new one is enabled, or the new page is lost.
  PublishedPage() = kNoPage;
}

void HelpContextMarker::RefreshGlyphs() {
  const bool pad = HudGlyphs::IsGamepad();
  if (engine::ui::Image* glyph = HelpGlyph.Get()) {
    glyph->SetSprite(pad ? HudGlyphs::Pad(LogicalButton::RightTrigger) : HudGlyphs::BindingKey(KeyBinding::HelpBook));
  }
  if (engine::ui::Image* glyph = HelpPadGlyph.Get()) {
    // The sprite is set in both presentations; the next line hides the whole object outside
    // gamepad mode.
    glyph->SetSprite(HudGlyphs::Pad(LogicalButton::West));
    glyph->GetGameObject().SetActive(pad);
  }
}

}  // namespace gamecore
