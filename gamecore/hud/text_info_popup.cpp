// TextInfoPopupA and TextInfoPopupB: their fixed texts and their Hide.
#include "gamecore/hud/text_info_popup.h"

#include "engine/core/game_object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"

namespace gamecore {

namespace names = popup_names;

// Two popups that differ only in the pair of localisation keys they hand to a shared base, which
// opens, fills and hides them. The base keeps the bare pointers, so the keys must outlive the
// popup, as these constants do.
TextInfoPopupA::TextInfoPopupA() : TextInfoPopupBase(names::kTextATitleKey, names::kTextABodyKey) {}
TextInfoPopupB::TextInfoPopupB() : TextInfoPopupBase(names::kTextBTitleKey, names::kTextBBodyKey) {}

void TextInfoPopupBase::Show() {
  OpenAsCurrent();
  Refresh();
}

void TextInfoPopupBase::Hide() {
  // Leaves a different popup that has since become current untouched.
  if (!IsCurrent(this)) return;
  if (engine::IsAlive(this)) GetGameObject().SetActive(false);
  ClearCurrent();
}

void TextInfoPopupBase::Refresh() {
  popup_text::Write(titleText, Localization::Get(titleKey_));
  popup_text::Write(bodyText, Localization::Get(bodyKey_));
}

}  // namespace gamecore
