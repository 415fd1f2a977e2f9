// LocalizedLabelPair: the label's text and the hidden object.
#include "gamecore/hud/localized_label_pair.h"

#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/hud_names.h"

namespace gamecore {

// Writes the label once on enable and again on every language change while enabled. The direct
// call is needed because the subscription only covers later changes; a change missed while
// disabled is picked up by the next enable.
void LocalizedLabelPair::OnEnable() {
  languageSubscription_ = GlobalEvents::LanguageChanged().Subscribe(
      engine::Delegate<void()>::Member<&LocalizedLabelPair::Relocalize>(this));
  Relocalize();
  if (engine::GameObject* hidden = HiddenObject.Get()) hidden->SetActive(false);
}

void LocalizedLabelPair::OnDisable() { languageSubscription_ = engine::Subscription(); }

void LocalizedLabelPair::Relocalize() {
  if (engine::ui::Text* label = Label.Get()) label->SetText(Localization::Get(hud_names::kLabelPairKey));
}

}  // namespace gamecore
