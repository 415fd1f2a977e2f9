// The result rows' show and clear.
#include "gamecore/menus/remote_entry_row.h"

#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/widgets/source_platform_icons.h"

namespace gamecore {
namespace {

// Compares whole values and does not test bits: 8 and 32 each match, but a combined 40 does not
// and gets the second icon.
bool IsFirstIconSource(std::int32_t flag) {
  return flag == 8 || flag == 32 || flag == 128 || flag == 1024 || flag == 2048;
}

}  // namespace

// Fills the row from one entry. Each widget is optional, so a row without, say, a score text still
// shows the rest.
void RemoteEntryRow::Show(const TWSharedValue& entry) {
  Entry = entry;
  if (engine::ui::Text* rank = RankText.Get()) rank->SetText(IntStringCache::ToText(entry.Number));
  if (engine::ui::Image* icon = SourceIcon.Get()) {
    // Kind 0 hides the icon, so the sprite chosen below does not matter in that case. Without the
    // icon set the image keeps the sprite it had.
    icon->SetEnabled(entry.Kind != 0);
    if (SourcePlatformIcons* icons = SourcePlatformIcons::Instance()) {
      icon->SetSprite(IsFirstIconSource(entry.Kind) ? icons->First.Get() : icons->Second.Get());
    }
  }
  if (engine::ui::Text* score = ScoreText.Get()) score->SetText(IntStringCache::ToText(entry.Value));
  if (engine::ui::Text* name = NameText.Get()) {
    const engine::Ref<RemoteEntryRow> self(this);
    // The name can arrive in two ways: a value returned now is shown at once, and one resolved
    // later comes through the callback. The callback tests its reference because the row may be
    // destroyed in between, and an empty answer leaves the text alone. A missing player id is
    // passed as an empty string.
    const std::optional<std::string> shown = PlatformServices::ResolveUserName(
        entry.DisplayPlayerId.value_or(std::string()), [self](const std::optional<std::string>& resolved) {
          if (RemoteEntryRow* row = self.Get(); row != nullptr && resolved) row->OnNameResolved(*resolved);
        });
    name->SetText(shown.value_or(std::string()));
  }
  if (engine::Component* highlight = OwnHighlight.Get()) highlight->SetEnabled(entry.Flag);
  SetInteractable(true);
}

void RemoteEntryRow::OnNameResolved(const std::string& name) {
  if (engine::ui::Text* text = NameText.Get()) text->SetText(name);
}

// Blanks the widgets and makes the row non-interactable until the next Show. Entry is not reset
// and still holds the last entry shown.
void RemoteEntryRow::Clear() {
  if (engine::ui::Text* score = ScoreText.Get()) score->SetText(std::string());
  if (engine::ui::Text* rank = RankText.Get()) rank->SetText(std::string());
  if (engine::ui::Text* name = NameText.Get()) name->SetText(std::string());
  if (engine::ui::Image* icon = SourceIcon.Get()) icon->SetEnabled(false);
  if (engine::Component* highlight = OwnHighlight.Get()) highlight->SetEnabled(false);
  SetInteractable(false);
}

void RemoteEntryRow::OnSelect(engine::ui::BaseEventData& e) {
  // The base handling runs first, so the row's own selection state is updated before the list
  // reacts.
  engine::ui::Selectable::OnSelect(e);
  if (PagedEntryListPanel* list = OwnerList.Get()) list->SelectRow(this);
}

void RemoteEntryRow::OnPointerEnter(engine::ui::PointerEventData& e) {
  engine::ui::Selectable::OnPointerEnter(e);
  if (PagedEntryListPanel* list = OwnerList.Get()) list->OnRowPointerEnter(this);
}

void RemoteEntryRow::OnPointerExit(engine::ui::PointerEventData& e) {
  engine::ui::Selectable::OnPointerExit(e);
  if (PagedEntryListPanel* list = OwnerList.Get()) list->OnRowPointerExit(this);
}

}  // namespace gamecore
