// PowerInfoPopup: the power's icon and texts.
#include "gamecore/hud/power_info_popup.h"

#include "engine/core/game_object.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"
#include "gamecore/hud/widgets/ui_string_constants.h"

namespace gamecore {

namespace names = popup_names;

// Opens the popup for one tile power and fills it from that power's current data. Show stores the
// target before calling Refresh, which reads everything through it, so a later Refresh can redraw
// without a new argument. A missing target or power throws, while unset text and image fields are
// skipped.
void PowerInfoPopup::Show(engine::Component* power) {
  OpenAsCurrent();
  target = power;
  Refresh();
}

void PowerInfoPopup::Refresh() {
  engine::Component& hovered = popup_text::Require(target, "PowerInfoPopup: no power");
  const TilePowerBase* power = hovered.GetGameObject().GetComponentInChildren<TilePowerBase>();
  if (power == nullptr) throw engine::MissingReferenceError("PowerInfoPopup: the target carries no power");
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (engine::ui::Image* image = icon.Get()) {
    // A missing registry is tolerated here: the sprite is cleared instead of keeping the icon of
    // the power shown before.
    image->SetSprite(assets != nullptr ? assets->PowerIcon(power->GetShownKind()) : nullptr);
  }
  popup_text::Write(titleText,
                    CompositeFormat::Format(Localization::Get(names::kPowerTitleKey), {UiStringConstants::TextD, power->GetName()}));
  popup_text::Write(descriptionText, power->GetDescription());
}

}  // namespace gamecore
