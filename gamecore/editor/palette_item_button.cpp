// The palette's item buttons.
#include "gamecore/editor/palette_item_button.h"

#include "engine/events/delegate.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {
namespace {

// Builds an equal method-and-object pair on every call, so Remove can name the listener that an
// earlier Add registered.
engine::Delegate<void()> CaptionListener(PaletteItemButton* self) {
  return engine::Delegate<void()>::Member<&PaletteItemButton::RefreshCaption>(self);
}

}  // namespace

std::string PaletteItemButton::CaptionKey(std::int32_t item) {
  // Item 302 gives "editor.item.302", while 7 lies between the two ranges and gives an empty key.
  if ((item >= 0 && item <= 6) || (item >= 300 && item <= 303)) return "editor.item." + std::to_string(item);
  return std::string();
}

void PaletteItemButton::Start() {
  if (engine::GameObject* hidden = startHidden.Get()) hidden->SetActive(false);
  RefreshCaption();
}

void PaletteItemButton::OnEnable() {
  // Removing first keeps a repeated enable from registering the button twice.
  GlobalEvents::LanguageChanged().Remove(CaptionListener(this));
  GlobalEvents::LanguageChanged().Add(CaptionListener(this));
  RefreshCaption();
}

void PaletteItemButton::OnDisable() { GlobalEvents::LanguageChanged().Remove(CaptionListener(this)); }

void PaletteItemButton::OnClick() {
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SelectItem(itemId);
}

void PaletteItemButton::RefreshCaption() {
  engine::ui::Text* text = caption.Get();
  if (text == nullptr) return;
  const std::string key = CaptionKey(itemId);
  // An empty key skips the lookup and blanks the caption, so no placeholder text from the scene
  // stays visible.
  text->SetText(key.empty() ? std::string() : Localization::Get(key));
}

}  // namespace gamecore
